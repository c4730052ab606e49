#pragma once

// `--wait`: waiting for a window that is still opening, at next to no cost while nothing happens
// on the desktop.

#include <functional>

#include "core/command_line.h"
#include "forms/win32.h"

// Wakes the thread that made it when a window anywhere on the desktop is shown or retitled, the
// two changes that can bring a window into the list. Also after a quarter of a second without
// either (longer where a look at the desktop takes long), for a window that came in some way the
// system does not announce (a style set directly, say). Lives on one thread, which must not be
// inside a message loop of its own meanwhile.
class DesktopChangeWatch {
 public:
  DesktopChangeWatch();
  ~DesktopChangeWatch();
  DesktopChangeWatch(const DesktopChangeWatch&) = delete;
  DesktopChangeWatch& operator=(const DesktopChangeWatch&) = delete;

  // Handles this thread's messages until the desktop may have changed since the last call (or
  // since the watch began), then returns true; false once `deadline` (GetTickCount64) has come
  // and nothing changed since. Returns no sooner than 100 ms after its last return, but at the
  // deadline, so that a desktop that changes all the time is looked at ten times a second at
  // most.
  bool WaitForChange(ULONGLONG deadline);

 private:
  HWINEVENTHOOK shown_ = nullptr;
  HWINEVENTHOOK retitled_ = nullptr;
  ULONGLONG lastReturn_ = 0;
};

// Calls `look` once and, while it finds nothing (returns false), again after each change on the
// desktop until `wait` milliseconds have passed; whether it found what it looked for.
bool WaitForWindow(pellmora::core::WaitMilliseconds wait, const std::function<bool()>& look);
