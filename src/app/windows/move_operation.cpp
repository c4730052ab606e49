/*
 * Turns typed coordinates into a position and a finished frame move into a Happened to report; a
 * coordinate error or a null target comes back as an outcome, not an exception.
 */
#include "windows/move_operation.h"

#include <utility>

#include "core/coordinate_parser.h"
#include "forms/text.h"

namespace {

namespace core = pellmora::core;

}  // namespace

std::variant<core::ScreenPoint, Happened> ReadPosition(std::string_view xText,
                                                       std::string_view yText) {
  // Switched to y only once x has parsed, so for "a" and "b" the reason starts with "x " and y is
  // never read.
  wchar_t field = L'x';
  core::ScreenPoint position;
  try {
    position.x = core::ParseCoordinate(xText);
    field = L'y';
    position.y = core::ParseCoordinate(yText);
  } catch (const core::CoordinateError& error) {
    return Happened::Because(Outcome::kNotANumber, std::wstring(1, field) + L" " +
                                                       pellmora::forms::Utf8ToWide(error.Reason()));
  }
  return position;
}

Happened HappenedOf(const FrameMove& move, std::wstring name) {
  return Happened::Of(move.outcome, std::move(name), move.x, move.y);
}

Happened MoveFound(HWND target, core::ScreenPoint to, std::wstring name) {
  if (!target) {
    return Happened::Of(Outcome::kGone, std::move(name), to.x, to.y);
  }
  return HappenedOf(MoveFrameTo(target, to.x, to.y), std::move(name));
}
