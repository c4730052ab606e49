#pragma once

// Moving a window, also another program's, without ever waiting on it for more than about half
// a second, and finding out afterwards where its frame really is.

#include "forms/win32.h"

enum class MoveOutcome {
  kMoved,       // the outer frame is at the position asked for
  kPosted,      // the target did not answer or did not finish in time: the move lands once it does
  kGone,        // the window no longer exists
  kDidNotMove,  // the call failed, or the frame is elsewhere: refused, snapped, clamped
};

// A move and what became of it. Positions are screen coordinates in physical pixels.
struct FrameMove {
  MoveOutcome outcome = MoveOutcome::kGone;
  int x = 0;  // where the outer top-left corner was asked to go
  int y = 0;
  RECT frame{};  // the outer frame read back after the move; for kMoved and kDidNotMove only
};

// Puts the outer top-left corner of `target` at (x, y), keeping its size. The calling thread
// handles the messages sent to it while it waits. Throws FormError when the system
// cannot start the wait (no thread, no event).
FrameMove MoveFrameTo(HWND target, int x, int y);
