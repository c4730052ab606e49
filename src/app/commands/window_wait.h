#pragma once

// `--wait`: waiting for a window that is still opening, at a small cost while nothing happens on
// the desktop, however many windows it has.

#include <chrono>
#include <functional>

#include "commands/created_windows.h"
#include "core/command_line.h"
#include "forms/win32.h"
#include "forms/window_events.h"

// Wakes the thread that made it when a window anywhere on the desktop is shown or retitled, the
// two changes that can bring a window into the list. Where the system announces only that a
// window was created (Wine, for another process's windows), it watches the new windows for those
// changes itself. Also after a pause without either, for a change nothing announces (an old
// window's style set directly, say; under Wine an old window shown or retitled). Lives on one
// thread, which must not be inside a message loop of its own meanwhile.
class DesktopChangeWatch {
 public:
  DesktopChangeWatch();
  ~DesktopChangeWatch();
  DesktopChangeWatch(const DesktopChangeWatch&) = delete;
  DesktopChangeWatch& operator=(const DesktopChangeWatch&) = delete;

  // Called after a look at the desktop that took `look` and found nothing: handles this thread's
  // messages until the desktop may have changed since that look began, then returns true; false
  // once `deadline` (GetTickCount64) has come and the look was the last (core::NextLookAfter).
  bool WaitForChange(ULONGLONG deadline, std::chrono::microseconds look);

 private:
  // Reads the windows created lately, and says when the next reading is due.
  void ReadCreated();

  ULONGLONG lastReturn_ = 0;  // when the look began
  CreatedWindows created_;
  ULONGLONG nextReading_ = 0;
  pellmora::forms::TopLevelWindowEvents events_;  // after what its handler reaches
};

// Calls `look` once and, while it finds nothing (returns false), again after each change on the
// desktop until `wait` milliseconds have passed; whether it found what it looked for.
bool WaitForWindow(pellmora::core::WaitMilliseconds wait, const std::function<bool()>& look);
