#include "text/outcomes.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "forms/text.h"
#include "text/app_title.h"

namespace {

namespace core = pellmora::core;

// What one outcome says. In the texts, {name}, {program}, {x}, {y} and {reason} stand for the
// values of Happened, {app} for the program's name and {usage} for the usage text.
struct OutcomeRow {
  int exitCode;
  std::wstring_view window;       // empty: the window shows nothing, or never comes to it
  std::wstring_view commandLine;  // empty: nothing is written, or it never comes to it
  bool result;                    // the text is the command's result, not a message
  // How bad it is beside the other outcomes of a command that moves several windows: the
  // highest is what the command comes to.
  int rank;
};

// The table, one row per outcome. A switch with no default: an outcome added without its row
// does not compile (-Wswitch, warnings being errors).
constexpr OutcomeRow RowOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDone:
      return {core::kExitDone, L"", L"", false, 0};
    case Outcome::kMoved:
      return {core::kExitDone, L"", L"", false, 0};
    case Outcome::kPosted:
      return {core::kExitMovePosted,
              L"The window titled \"{name}\" does not answer; it moves as soon as it does.",
              L"The window titled \"{name}\" does not answer; it moves as soon as it does.", false,
              2};
    // The command line's user cannot refresh: it listed the windows just now.
    case Outcome::kGone:
      return {core::kExitNoSuchWindow,
              L"No window is titled \"{name}\" any more. Press Refresh to read the list again.",
              L"No window is titled \"{name}\"", false, 1};
    case Outcome::kDidNotMove:
      return {core::kExitDidNotMove, L"The window titled \"{name}\" did not move to ({x}, {y}).",
              L"The window titled \"{name}\" did not move to ({x}, {y}).", false, 3};
    // Windows denies access to another program's window only when that program runs with higher
    // rights than this one: said as it is, for it is no fault of the position.
    case Outcome::kRefused:
      return {core::kExitDidNotMove,
              L"The window titled \"{name}\" belongs to a program that runs with higher rights "
              L"than {app}; Windows does not let {app} move it.",
              L"The window titled \"{name}\" belongs to a program that runs with higher rights "
              L"than {app}; Windows does not let {app} move it.",
              false, 3};
    // The window's user sees the fields; a script is told which one and why.
    case Outcome::kNotANumber:
      return {core::kExitNotANumber, L"Please enter numbers only",
              L"Please enter numbers only: {reason}", false, 4};
    case Outcome::kNoSelection:
      return {core::kExitUsage, L"Please select a window", L"", false, 4};
    case Outcome::kNoWindowTitled:
      return {core::kExitNoSuchWindow, L"", L"No window is titled \"{name}\"", false, 1};
    case Outcome::kNoTitleContains:
      return {core::kExitNoSuchWindow, L"", L"No window's title contains \"{name}\"", false, 1};
    case Outcome::kNoProgramNamed:
      return {core::kExitNoSuchWindow, L"", L"No window belongs to a program named \"{name}\"",
              false, 1};
    case Outcome::kUnknownHandle:
      return {core::kExitUsage, L"", L"{app}: no listed window has the handle {name}\n\n{usage}",
              false, 4};
    case Outcome::kGathered:
      return {core::kExitDone, L"", L"({x}, {y})\t{name}", true, 0};
    case Outcome::kPutBack:
      return {core::kExitDone, L"", L"{name}", true, 0};
    case Outcome::kNotThere:
      return {core::kExitNoSuchWindow, L"", L"No window of {program} is titled \"{name}\"", false,
              1};
    case Outcome::kLayoutUnreadable:
      return {core::kExitUsage, L"", L"{name}: {reason}", false, 4};
    case Outcome::kKeeperRuns:
      return {core::kExitDone, L"", L"{app}: a keeper runs already", false, 0};
    case Outcome::kKeeperRunsElsewhere:
      return {core::kExitUsage, L"", L"{app}: a keeper runs already, {reason}", false, 4};
    case Outcome::kKeeperLockHeld:
      return {core::kExitFailure, L"",
              L"{app}: the keeper's lock {name} is held by another program, and no keeper "
              L"answers",
              false, 6};
    case Outcome::kKeeperStopped:
      return {core::kExitDone, L"", L"", false, 0};
    case Outcome::kNoKeeper:
      return {core::kExitNoSuchWindow, L"", L"{app}: no keeper runs", false, 1};
    case Outcome::kFolderUnusable:
      return {core::kExitUsage, L"", L"{name}: {reason}", false, 4};
    case Outcome::kNoOutput:
      return {core::kExitOutputFailed, L"",
              L"{app}: there is no standard output to write the result to", false, 5};
    case Outcome::kTextLost:
      return {core::kExitOutputFailed, L"", L"", false, 5};
    case Outcome::kWrongUsage:
      return {core::kExitUsage, L"", L"{app}: {reason}\n\n{usage}", false, 4};
    case Outcome::kFailed:
      break;
  }
  return {core::kExitFailure, L"{app}: {reason}", L"{app}: {reason}", false, 6};
}

// `pattern` with each {placeholder} replaced by its value.
std::wstring Filled(std::wstring_view pattern, const Happened& happened) {
  const std::pair<std::wstring_view, std::wstring> values[] = {
      {L"{name}", happened.name},
      {L"{program}", happened.program},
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

Outcome Worse(Outcome a, Outcome b) {
  return RowOf(b).rank > RowOf(a).rank ? b : a;
}
