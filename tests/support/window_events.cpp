#include "window_events.h"

#include <algorithm>
#include <utility>

namespace pellmora::testing {
namespace {

// The watches of this thread, which is where out-of-context events are delivered.
thread_local std::vector<std::pair<HWINEVENTHOOK, WindowsMadeBy*>> watches;

}  // namespace

WindowsMadeBy::WindowsMadeBy(DWORD processId) {
  hook_ = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, OnEvent, processId, 0,
                          WINEVENT_OUTOFCONTEXT);
  if (hook_) {
    watches.emplace_back(hook_, this);
  }
}

WindowsMadeBy::~WindowsMadeBy() {
  if (hook_) {
    UnhookWinEvent(hook_);
    std::erase_if(watches, [this](const auto& watch) { return watch.second == this; });
  }
}

void CALLBACK WindowsMadeBy::OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                     LONG child, DWORD, DWORD) noexcept {
  if (object != OBJID_WINDOW || child != CHILDID_SELF) {
    return;  // a part of a window: its caret, cursor, scroll bar
  }
  const auto watch =
      std::ranges::find_if(watches, [hook](const auto& w) { return w.first == hook; });
  if (watch == watches.end()) {
    return;
  }
  WindowsMadeBy& made = *watch->second;
  std::vector<HWND>* seen = event == EVENT_OBJECT_CREATE ? &made.created_
                            : event == EVENT_OBJECT_SHOW ? &made.shown_
                                                         : nullptr;
  try {
    if (seen) {
      seen->push_back(window);
    }
  } catch (...) {
    // No exception leaves a system callback; the count comes out short, which a test that
    // expects none still tells.
  }
}

}  // namespace pellmora::testing
