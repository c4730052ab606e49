#include "windows/window_move.h"

#include <optional>
#include <vector>

#include "core/placement.h"
#include "windows/bounded_calls.h"
#include "windows/window_facts.h"

namespace {

namespace core = pellmora::core;

// Where a move leaves the window's place in the z-order and the active window.
constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;

// The outcome of `made` on `target`: for calls made or failed, the frame read back and whether
// `endsAsAsked` holds for the window now.
template <typename EndsAsAsked>
FrameMove WhatCameOf(HWND target, CallsMade made, int x, int y, const EndsAsAsked& endsAsAsked) {
  FrameMove result{.outcome = Outcome::kDidNotMove, .x = x, .y = y};
  switch (made) {
    case CallsMade::kGone:
      result.outcome = Outcome::kGone;
      return result;
    case CallsMade::kPosted:
      result.outcome = Outcome::kPosted;
      return result;
    case CallsMade::kRefused:
      result.outcome = Outcome::kRefused;
      return result;
    case CallsMade::kMade:
    case CallsMade::kFailed:
      break;
  }
  if (!GetWindowRect(target, &result.frame)) {
    result.outcome = Outcome::kGone;
  } else if (made == CallsMade::kMade && endsAsAsked(result.frame)) {
    result.outcome = Outcome::kMoved;
  }
  return result;
}

// The frame `window` has when it is neither minimised nor maximised, in screen coordinates.
std::optional<core::ScreenRect> NormalFrameOf(HWND window) {
  if (StateOf(window) == core::WindowState::kNormal) {
    RECT frame{};
    if (!GetWindowRect(window, &frame)) {
      return std::nullopt;
    }
    return ToScreenRect(frame);
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(window, &placement)) {
    return std::nullopt;
  }
  // The normal frame of a top-level window is kept in workspace coordinates, which start at the
  // top-left corner of its monitor's work area.
  RECT normal = placement.rcNormalPosition;
  if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
      OffsetRect(&normal, monitor.rcWork.left - monitor.rcMonitor.left,
                 monitor.rcWork.top - monitor.rcMonitor.top);
    }
  }
  return ToScreenRect(normal);
}

// Where the normal frame of a window goes that is to be maximised on the monitor of `maximized`:
// where it is, when Windows would maximise it there already; else inside that monitor's work
// area, its size kept, as a lost window is brought back.
core::ScreenRect NormalFrameFor(const core::ScreenRect& normal, const core::ScreenRect& maximized) {
  const HMONITOR monitor = MonitorOfFrame(maximized);
  const RECT normalRect{normal.left, normal.top, normal.right, normal.bottom};
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (MonitorFromRect(&normalRect, MONITOR_DEFAULTTONULL) == monitor ||
      !GetMonitorInfoW(monitor, &info)) {
    return normal;
  }
  return core::MovedTo(normal, core::FitInside(normal, ToScreenRect(info.rcWork)));
}

// The calls that bring a window, now in `now`, to `state` with `normal` as its normal frame.
// Show commands rather than SetWindowPlacement: Windows refuses another process's placement in
// some cases, and Wine always does.
std::vector<WindowCall> PlacingCalls(core::WindowState now, const core::ScreenRect& normal,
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
  calls.push_back({.x = normal.left,
                   .y = normal.top,
                   .width = static_cast<int>(normal.Width()),
                   .height = static_cast<int>(normal.Height()),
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
  return WhatCameOf(target, made, x, y,
                    [&](const RECT& frame) { return frame.left == x && frame.top == y; });
}

HMONITOR MonitorOfFrame(const core::ScreenRect& frame) {
  const RECT rect{frame.left, frame.top, frame.right, frame.bottom};
  return MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
}

bool IsPlacedAs(HWND window, const core::ScreenRect& frame, core::WindowState state) {
  if (StateOf(window) != state) {
    return false;
  }
  switch (state) {
    case core::WindowState::kNormal:
      return FrameOf(window) == frame;
    case core::WindowState::kMaximized:
      return MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) == MonitorOfFrame(frame);
    case core::WindowState::kMinimized:
      break;
  }
  return true;
}

FrameMove PlaceWindow(HWND target, const core::ScreenRect& frame, core::WindowState state) {
  core::ScreenRect normal = frame;
  if (state == core::WindowState::kMaximized) {
    const std::optional<core::ScreenRect> own = NormalFrameOf(target);
    if (!own) {
      return {.outcome = Outcome::kGone, .x = frame.left, .y = frame.top};
    }
    normal = NormalFrameFor(*own, frame);
  }
  const CallsMade made = MakeCalls(target, PlacingCalls(StateOf(target), normal, state));
  return WhatCameOf(target, made, frame.left, frame.top,
                    [&](const RECT&) { return IsPlacedAs(target, frame, state); });
}
