#include "window_wait.h"

#include <algorithm>

namespace {

// The shortest time between two looks at the desktop.
constexpr ULONGLONG kLeastBetweenLooksMs = 100;
// Without a change announced, the desktop is looked at again after this long, or after this many
// times as long as the last look took, whichever is longer: a look at thousands of windows takes
// a large part of a second, and the wait is to cost a small part of one processor. Wine
// announces no window of another process being shown or retitled, so there this is all.
constexpr ULONGLONG kLookAgainMs = 250;
constexpr ULONGLONG kLookAgainTimesLook = 5;

// Set by the hooks' callback, which the system calls on the thread that set them, while that
// thread takes its messages; one watch per thread at a time.
thread_local bool desktopChanged = false;

// A window's own show or retitle, not one of its parts (a caret, a list item).
void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                            DWORD) noexcept {
  if (window && object == OBJID_WINDOW && child == CHILDID_SELF) {
    desktopChanged = true;
  }
}

HWINEVENTHOOK HookEvent(DWORD event) {
  // Out of context: the callback runs here, in Pellmora, never inside the other programs.
  return SetWinEventHook(event, event, nullptr, OnWindowEvent, 0, 0,
                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

}  // namespace

DesktopChangeWatch::DesktopChangeWatch()
    : shown_(HookEvent(EVENT_OBJECT_SHOW)),
      retitled_(HookEvent(EVENT_OBJECT_NAMECHANGE)),
      lastReturn_(GetTickCount64()) {
  desktopChanged = false;
}

DesktopChangeWatch::~DesktopChangeWatch() {
  for (HWINEVENTHOOK hook : {shown_, retitled_}) {
    if (hook) {
      UnhookWinEvent(hook);
    }
  }
}

bool DesktopChangeWatch::WaitForChange(ULONGLONG deadline) {
  const ULONGLONG called = GetTickCount64();
  const ULONGLONG backstop =
      called + std::max(kLookAgainMs, (called - lastReturn_) * kLookAgainTimesLook);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      // A last look for a change that came too soon after the one before.
      const bool changed = desktopChanged;
      desktopChanged = false;
      lastReturn_ = now;
      return changed;
    }
    const ULONGLONG earliest = lastReturn_ + kLeastBetweenLooksMs;
    if ((desktopChanged && now >= earliest) || now >= backstop) {
      desktopChanged = false;
      lastReturn_ = now;
      return true;
    }
    const ULONGLONG until = std::min(deadline, desktopChanged ? earliest : backstop);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(until - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    // The hooks' callbacks come while messages are taken.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

bool WaitForWindow(pellmora::core::WaitMilliseconds wait, const std::function<bool()>& look) {
  if (wait == 0) {
    return look();
  }
  const ULONGLONG deadline = GetTickCount64() + wait;
  // Watching before the first look: a window shown between the look and the wait is not missed.
  DesktopChangeWatch watch;
  for (;;) {
    if (look()) {
      return true;
    }
    if (!watch.WaitForChange(deadline)) {
      return false;
    }
  }
}
