#pragma once

// Moving another program's window without waiting on it.

#include "forms/win32.h"

enum class MoveOutcome {
  kMoved,   // the target answered and was moved
  kPosted,  // the target did not answer in time: the move lands once it handles messages again
  kGone,    // the window no longer exists
};

// Puts the outer frame's top-left corner of `target` at (x, y), screen coordinates in physical
// pixels, keeping its size. Never blocks on a target whose thread does not answer.
MoveOutcome MoveFrameTo(HWND target, int x, int y);
