#pragma once

// What the system tells of top-level windows as they change, anywhere on the desktop: WinEvent
// hooks, out of context, so that the calls come on this thread while it takes its messages and
// never run inside the other programs.

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace pellmora::forms {

using UniqueWinEventHook = UniqueHandle<HWINEVENTHOOK, &UnhookWinEvent>;

class TopLevelWindowEvents {
 public:
  // Called with the event and the top-level window it is about; a window's parts (a caret, a list
  // item, a child control) are left out. EVENT_OBJECT_DESTROY comes for a window whose parent
  // cannot be asked any more, so for any window of that event.
  using Handler = std::function<void(DWORD event, HWND window)>;

  // Hooks each range of events (first, last), leaving out this process's own windows. One at a
  // time per thread: a second throws std::logic_error.
  TopLevelWindowEvents(std::initializer_list<std::pair<DWORD, DWORD>> ranges, Handler handler);
  ~TopLevelWindowEvents();
  TopLevelWindowEvents(const TopLevelWindowEvents&) = delete;
  TopLevelWindowEvents& operator=(const TopLevelWindowEvents&) = delete;

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                               DWORD, DWORD) noexcept;

  Handler handler_;
  std::vector<UniqueWinEventHook> hooks_;
};

}  // namespace pellmora::forms
