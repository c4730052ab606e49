#include "commands/window_wait.h"

#include <algorithm>

#include "windows/look_clock.h"
#include "core/look_schedule.h"

namespace {

using std::chrono::milliseconds;

// Set by the hooks' handler, which the system calls on the thread that set them, while that
// thread takes its messages; one watch per thread at a time.
thread_local bool desktopChanged = false;

}  // namespace

DesktopChangeWatch::DesktopChangeWatch()
    : lastReturn_(GetTickCount64()),
      events_({{EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW},
               {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE},
               {EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE}},
              [this](DWORD event, HWND window) {
                // A window is made hidden and shown afterwards: a new one is watched until it
                // shows.
                if (event != EVENT_OBJECT_CREATE || !created_.Add(window, GetTickCount64())) {
                  desktopChanged = true;
                }
              }) {
  desktopChanged = false;
}

DesktopChangeWatch::~DesktopChangeWatch() = default;

void DesktopChangeWatch::ReadCreated() {
  const LookClock clock;
  if (created_.AnyShownOrRetitled(GetTickCount64())) {
    desktopChanged = true;
  }
  // Paced like a look at the whole desktop, of which it is a small part.
  nextReading_ = GetTickCount64() +
                 static_cast<ULONGLONG>(pellmora::core::PauseAfterLook(clock.Elapsed()).count());
}

bool DesktopChangeWatch::WaitForChange(ULONGLONG deadline, std::chrono::microseconds look) {
  const pellmora::core::LookTimes last{.began = milliseconds(lastReturn_),
                                       .ended = milliseconds(GetTickCount64()),
                                       .pause = pellmora::core::PauseAfterLook(look),
                                       .deadline = milliseconds(deadline)};
  for (;;) {
    const pellmora::core::NextLook next = pellmora::core::NextLookAfter(last, desktopChanged);
    if (next.giveUp) {
      return false;
    }
    const ULONGLONG now = GetTickCount64();
    const auto at = static_cast<ULONGLONG>(next.at.count());
    if (now >= at) {
      desktopChanged = false;
      lastReturn_ = now;
      return true;
    }
    ULONGLONG wake = at;
    if (!created_.Empty()) {
      if (now >= nextReading_) {
        ReadCreated();
        continue;
      }
      wake = std::min(wake, nextReading_);
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wake - now), QS_ALLINPUT,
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
    const LookClock clock;
    if (look()) {
      return true;
    }
    if (!watch.WaitForChange(deadline, clock.Elapsed())) {
      return false;
    }
  }
}
