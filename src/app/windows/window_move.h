#pragma once

// Moving and placing a window, also another program's, without ever waiting on it for more than
// about half a second, and finding out afterwards where its frame really is.

#include "core/geometry.h"
#include "core/window_details.h"
#include "forms/win32.h"
#include "text/outcomes.h"

// A move and what became of it. Positions are screen coordinates in physical pixels.
struct FrameMove {
  // kMoved: the window ended as asked; kPosted: the target did not answer or did not finish in
  // time, and the move lands once it does; kGone: the window no longer exists; kDidNotMove: a
  // call failed or could not be made, or the window is elsewhere (refused, snapped, clamped);
  // kRefused: the system refused for want of rights (a program that runs with higher rights).
  Outcome outcome = Outcome::kGone;
  int x = 0;  // where the outer top-left corner was asked to go
  int y = 0;
  RECT frame{};  // the outer frame read back after the move; for kMoved and kDidNotMove only
};

// Puts the outer top-left corner of `target` at (x, y), keeping its size, its state and its
// place in the z-order, without activating it. The calling thread handles the messages sent to
// it while it waits.
FrameMove MoveFrameTo(HWND target, int x, int y);

// Brings `target` to `state`, bounded as MoveFrameTo is, without changing its place in the
// z-order:
// - normal: restored if it is minimised or maximised, without being activated, its outer frame
//   exactly `frame`, size included;
// - maximized: `frame` is the maximised frame, which says on which monitor: the window keeps its
//   own normal size, its normal frame is brought inside that monitor's work area unless Windows
//   would maximise it there already, and it is maximised there;
// - minimized: minimised without being activated.
// kMoved when the window ends so (IsPlacedAs). The result's x and y are frame.left and
// frame.top. Whether the window already is as asked is the caller's to decide: it is placed all
// the same.
FrameMove PlaceWindow(HWND target, const pellmora::core::ScreenRect& frame,
                      pellmora::core::WindowState state);

// Whether `window` is in `state` and, normal, has exactly `frame` as its outer frame or,
// maximised, is maximised on the monitor of `frame`.
bool IsPlacedAs(HWND window, const pellmora::core::ScreenRect& frame,
                pellmora::core::WindowState state);

// The monitor Windows maximises a window of that frame on: the one it overlaps most, else the
// nearest.
HMONITOR MonitorOfFrame(const pellmora::core::ScreenRect& frame);
