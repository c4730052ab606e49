#include "move_operation.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "core/command_line.h"
#include "forms/text.h"

namespace {

namespace core = pellmora::core;

constexpr std::wstring_view kNotANumberText = L"Please enter numbers only";

// What each outcome of a move says, to whom, with which exit code. In the texts, {title} stands
// for the window's title as the user named it, {x} and {y} for the position asked for.
struct Told {
  MoveOutcome outcome;
  int exitCode;
  std::wstring_view window;
  std::wstring_view commandLine;
};

constexpr Told kTold[] = {
    {MoveOutcome::kMoved, core::kExitDone, L"", L""},
    // The command line listed nothing that could have gone; its user cannot refresh.
    {MoveOutcome::kGone, core::kExitNoSuchWindow,
     L"No window is titled \"{title}\" any more. Press Refresh to read the list again.",
     L"No window is titled \"{title}\""},
    {MoveOutcome::kPosted, core::kExitMovePosted,
     L"The window titled \"{title}\" does not answer; it moves as soon as it does.",
     L"The window titled \"{title}\" does not answer; it moves as soon as it does."},
    {MoveOutcome::kDidNotMove, core::kExitDidNotMove,
     L"The window titled \"{title}\" did not move to ({x}, {y}).",
     L"The window titled \"{title}\" did not move to ({x}, {y})."},
};

const Told& TellingOf(MoveOutcome outcome) {
  for (const Told& told : kTold) {
    if (told.outcome == outcome) {
      return told;
    }
  }
  return kTold[0];
}

// `pattern` with each {name} replaced by its value.
std::wstring Filled(std::wstring_view pattern, std::wstring_view title, int x, int y) {
  const std::pair<std::wstring_view, std::wstring> values[] = {
      {L"{title}", std::wstring(title)},
      {L"{x}", pellmora::forms::DecimalText(x)},
      {L"{y}", pellmora::forms::DecimalText(y)}};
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

MoveResult MoveWindowTo(std::string_view xText, std::string_view yText,
                        const std::function<HWND()>& findTarget) {
  wchar_t field = L'x';
  int x = 0;
  int y = 0;
  try {
    x = core::ParseCoordinate(xText);
    field = L'y';
    y = core::ParseCoordinate(yText);
  } catch (const core::CoordinateError& error) {
    return NotANumber{field, error};
  }
  HWND target = findTarget();
  if (!target) {
    return FrameMove{.outcome = MoveOutcome::kGone, .x = x, .y = y};
  }
  return MoveFrameTo(target, x, y);
}

std::wstring TextOf(const MoveResult& result, std::wstring_view title, Audience audience) {
  if (const auto* notANumber = std::get_if<NotANumber>(&result)) {
    // The window's user sees the field; a script is told which one and why.
    if (audience == Audience::kWindow) {
      return std::wstring(kNotANumberText);
    }
    return std::wstring(kNotANumberText) + L": " + notANumber->field + L" " +
           pellmora::forms::Utf8ToWide(notANumber->error.Reason());
  }
  const FrameMove& move = std::get<FrameMove>(result);
  const Told& told = TellingOf(move.outcome);
  return Filled(audience == Audience::kWindow ? told.window : told.commandLine, title, move.x,
                move.y);
}

int ExitCodeOf(const MoveResult& result) {
  if (std::holds_alternative<NotANumber>(result)) {
    return core::kExitNotANumber;
  }
  return TellingOf(std::get<FrameMove>(result).outcome).exitCode;
}
