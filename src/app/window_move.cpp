#include "window_move.h"

#include <vector>

#include "bounded_calls.h"

namespace {

namespace core = pellmora::core;

// Where a move leaves the window's place in the z-order and the active window.
constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;

// The outcome of `made` on `target`: for calls made or failed, the frame read back and whether
// `endsAsAsked` holds for the window now.
template <typename EndsAsAsked>
FrameMove Outcome(HWND target, CallsMade made, int x, int y, const EndsAsAsked& endsAsAsked) {
  FrameMove result{.outcome = MoveOutcome::kDidNotMove, .x = x, .y = y};
  switch (made) {
    case CallsMade::kGone:
      result.outcome = MoveOutcome::kGone;
      return result;
    case CallsMade::kPosted:
      result.outcome = MoveOutcome::kPosted;
      return result;
    case CallsMade::kMade:
    case CallsMade::kFailed:
      break;
  }
  if (!GetWindowRect(target, &result.frame)) {
    result.outcome = MoveOutcome::kGone;
  } else if (made == CallsMade::kMade && endsAsAsked(result.frame)) {
    result.outcome = MoveOutcome::kMoved;
  }
  return result;
}

core::WindowState StateNow(HWND window) {
  if (IsIconic(window)) {
    return core::WindowState::kMinimized;
  }
  return IsZoomed(window) ? core::WindowState::kMaximized : core::WindowState::kNormal;
}

// The monitor that holds `frame`'s centre, or the nearest one.
HMONITOR MonitorOfCentre(const core::ScreenRect& frame) {
  const POINT centre{static_cast<LONG>(frame.left + frame.Width() / 2),
                     static_cast<LONG>(frame.top + frame.Height() / 2)};
  return MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST);
}

// The calls that bring a window, now in `now`, to `state` with `frame` as its normal frame.
// Show commands rather than SetWindowPlacement: Windows refuses another process's placement in
// some cases, and Wine always does.
std::vector<WindowCall> PlacingCalls(core::WindowState now, const core::ScreenRect& frame,
                                     core::WindowState state) {
  if (state == core::WindowState::kMinimized) {
    return {{.showCommand = SW_SHOWMINNOACTIVE}};
  }
  std::vector<WindowCall> calls;
  // A minimised window that was maximised before comes back maximised; one more brings it back
  // to normal. On a normal window the command changes nothing.
  const WindowCall restore{.showCommand = SW_SHOWNOACTIVATE};
  if (now == core::WindowState::kMinimized) {
    calls.insert(calls.end(), {restore, restore});
  } else if (now == core::WindowState::kMaximized) {
    calls.push_back(restore);
  }
  calls.push_back({.x = frame.left,
                   .y = frame.top,
                   .width = static_cast<int>(frame.Width()),
                   .height = static_cast<int>(frame.Height()),
                   .flags = kKeepOrder});
  // Windows has no command that maximises without activating.
  if (state == core::WindowState::kMaximized) {
    calls.push_back({.showCommand = SW_MAXIMIZE});
  }
  return calls;
}

}  // namespace

FrameMove MoveFrameTo(HWND target, int x, int y) {
  const CallsMade made = MakeCalls(target, {{.x = x, .y = y, .flags = SWP_NOSIZE | kKeepOrder}});
  return Outcome(target, made, x, y,
                 [&](const RECT& frame) { return frame.left == x && frame.top == y; });
}

FrameMove PlaceWindow(HWND target, const core::ScreenRect& frame, core::WindowState state) {
  const CallsMade made = MakeCalls(target, PlacingCalls(StateNow(target), frame, state));
  return Outcome(target, made, frame.left, frame.top, [&](const RECT& now) {
    if (StateNow(target) != state) {
      return false;
    }
    switch (state) {
      case core::WindowState::kNormal:
        return now.left == frame.left && now.top == frame.top && now.right == frame.right &&
               now.bottom == frame.bottom;
      case core::WindowState::kMaximized:
        return MonitorFromWindow(target, MONITOR_DEFAULTTONEAREST) == MonitorOfCentre(frame);
      case core::WindowState::kMinimized:
        return true;
    }
    return false;
  });
}
