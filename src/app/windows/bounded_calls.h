#pragma once

// Calls that change a window, also another program's, without ever keeping the caller waiting
// for more than about half a second: made at once on the caller's own windows, made on a worker
// thread while the caller waits for the target, or left with the target's thread, which makes
// them whenever it gets to them.

#include <vector>

#include "forms/win32.h"

// One call on a window: a show command, or a SetWindowPos when `showCommand` is 0.
struct WindowCall {
  int showCommand = 0;  // SW_...
  // For a SetWindowPos: the outer frame, screen coordinates in physical pixels, and SWP_ flags.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  UINT flags = 0;

  friend bool operator==(const WindowCall&, const WindowCall&) = default;
};

enum class CallsMade {
  kMade,     // every call was made in time, and no SetWindowPos failed
  kFailed,   // a SetWindowPos failed, the system refused to post a call, or the worker's thread or
             // event could not be made
  kRefused,  // the system refused a call for want of rights: the target belongs to a program that
             // runs with higher rights (elevated, say)
  kPosted,   // the target did not answer in time: its thread makes the calls once it does
  kGone,     // the window no longer exists
};

// Makes `calls` on `target`, in their order, up to a SetWindowPos that fails. The calling thread
// handles the messages sent to it while it waits. Calls that are still left with the target from an
// earlier time, the same ones in the same order, are not left with it twice.
CallsMade MakeCalls(HWND target, const std::vector<WindowCall>& calls);
