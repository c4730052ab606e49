#include "outcomes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

#include "app_title.h"
#include "forms/text.h"

namespace {

namespace core = pellmora::core;

// What one outcome says. In the texts, {name}, {x}, {y} and {reason} stand for the values of
// Happened, {app} for the program's name and {usage} for the usage text.
struct OutcomeRow {
  Outcome outcome;
  int exitCode;
  std::wstring_view window;       // empty: the window shows nothing, or never comes to it
  std::wstring_view commandLine;  // empty: nothing is written, or it never comes to it
  bool result = false;            // the text is the command's result, not a message
};

constexpr std::size_t kOutcomeCount = static_cast<std::size_t>(Outcome::kFailed) + 1;

constexpr std::array<OutcomeRow, kOutcomeCount> kOutcomes{{
    {Outcome::kMoved, core::kExitDone, L"", L""},
    {Outcome::kPosted, core::kExitMovePosted,
     L"The window titled \"{name}\" does not answer; it moves as soon as it does.",
     L"The window titled \"{name}\" does not answer; it moves as soon as it does."},
    // The command line's user cannot refresh: it listed the windows just now.
    {Outcome::kGone, core::kExitNoSuchWindow,
     L"No window is titled \"{name}\" any more. Press Refresh to read the list again.",
     L"No window is titled \"{name}\""},
    {Outcome::kDidNotMove, core::kExitDidNotMove,
     L"The window titled \"{name}\" did not move to ({x}, {y}).",
     L"The window titled \"{name}\" did not move to ({x}, {y})."},
    // The window's user sees the fields; a script is told which one and why.
    {Outcome::kNotANumber, core::kExitNotANumber, L"Please enter numbers only",
     L"Please enter numbers only: {reason}"},
    {Outcome::kNoSelection, core::kExitUsage, L"Please select a window", L""},
    {Outcome::kNoWindowTitled, core::kExitNoSuchWindow, L"", L"No window is titled \"{name}\""},
    {Outcome::kNoTitleContains, core::kExitNoSuchWindow, L"",
     L"No window's title contains \"{name}\""},
    {Outcome::kNoProgramNamed, core::kExitNoSuchWindow, L"",
     L"No window belongs to a program named \"{name}\""},
    {Outcome::kUnknownHandle, core::kExitUsage, L"",
     L"{app}: no listed window has the handle {name}\n\n{usage}"},
    {Outcome::kGathered, core::kExitDone, L"", L"({x}, {y})\t{name}", true},
    {Outcome::kWrongUsage, core::kExitUsage, L"", L"{app}: {reason}\n\n{usage}"},
    {Outcome::kFailed, core::kExitFailure, L"{app}: {reason}", L"{app}: {reason}"},
}};

// Each outcome has its row, at its own place: an outcome added without one fails here.
constexpr bool EveryOutcomeHasItsRow() {
  for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
    if (static_cast<std::size_t>(kOutcomes[i].outcome) != i) {
      return false;
    }
  }
  return true;
}
static_assert(EveryOutcomeHasItsRow(), "kOutcomes needs one row per Outcome, in their order");

const OutcomeRow& RowOf(Outcome outcome) {
  return kOutcomes[static_cast<std::size_t>(outcome)];
}

// `pattern` with each {placeholder} replaced by its value.
std::wstring Filled(std::wstring_view pattern, const Happened& happened) {
  const std::pair<std::wstring_view, std::wstring> values[] = {
      {L"{name}", happened.name},
      {L"{x}", pellmora::forms::DecimalText(happened.x)},
      {L"{y}", pellmora::forms::DecimalText(happened.y)},
      {L"{reason}", happened.reason},
      {L"{app}", kAppTitle},
      {L"{usage}", pellmora::forms::Utf8ToWide(core::kUsage)}};
  std::wstring text;
  while (!pattern.empty()) {
    const auto named = std::ranges::find_if(
        values, [&](const auto& value) { return pattern.starts_with(value.first); });
    if (named != std::end(values)) {
      text += named->second;
      pattern.remove_prefix(named->first.size());
    } else {
      text += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return text;
}

}  // namespace

Happened Happened::Of(Outcome outcome, std::wstring name, int x, int y) {
  Happened happened;
  happened.outcome = outcome;
  happened.name = std::move(name);
  happened.x = x;
  happened.y = y;
  return happened;
}

Happened Happened::Because(Outcome outcome, std::wstring reason) {
  Happened happened;
  happened.outcome = outcome;
  happened.reason = std::move(reason);
  return happened;
}

std::wstring WindowTextOf(const Happened& happened) {
  return Filled(RowOf(happened.outcome).window, happened);
}

std::wstring CommandLineTextOf(const Happened& happened) {
  return Filled(RowOf(happened.outcome).commandLine, happened);
}

bool IsResult(Outcome outcome) {
  return RowOf(outcome).result;
}

int ExitCodeOf(Outcome outcome) {
  return RowOf(outcome).exitCode;
}
