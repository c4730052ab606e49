#pragma once

// The windows a process makes, counted from the window manager's own events as it makes them,
// so that one that comes and goes between two looks is counted all the same.

#include <vector>

#include "forms/win32.h"

namespace pellmora::testing {

class WindowsMadeBy {
 public:
  // Counts from now on. Start the process suspended and let it run only once this exists.
  explicit WindowsMadeBy(DWORD processId);
  ~WindowsMadeBy();
  WindowsMadeBy(const WindowsMadeBy&) = delete;
  WindowsMadeBy& operator=(const WindowsMadeBy&) = delete;

  // Whether the window manager takes the watch; nothing is counted otherwise.
  bool Watching() const { return hook_ != nullptr; }

  // The windows created so far, top-level and child alike, and the times one was shown.
  // The events reach the thread that made this object through its message queue: they count
  // once it has dispatched its messages (PumpUntil, PumpPending), also after the process ended.
  int Created() const { return static_cast<int>(created_.size()); }
  int Shown() const { return static_cast<int>(shown_.size()); }

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time) noexcept;

  HWINEVENTHOOK hook_ = nullptr;
  std::vector<HWND> created_;
  std::vector<HWND> shown_;
};

}  // namespace pellmora::testing
