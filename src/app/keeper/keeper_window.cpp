/*
 * Feeds the keeper from window messages and from events of other programs' windows, and carries
 * out what it answers. Handle turns a message into a call on the keeper, and Follow acts on the
 * answer: it ends the window, or posts a message to go on, sets or stops the one timer and renews
 * the icon's tip. HandleMessage stands around Handle so that no exception leaves the window
 * procedure. Once the window is gone window_ is null, and Follow then does nothing.
 */
#include "keeper/keeper_window.h"

#include <algorithm>
#include <exception>
#include <string>

#include "forms/errors.h"
#include "forms/text.h"
#include "keeper/keeper_menu.h"
#include "text/app_title.h"

// After windows.h, which they need.
#include <shellapi.h>
#include <wtsapi32.h>

namespace {

using namespace std::chrono_literals;
using pellmora::core::KeeperCommand;
using UniqueMenu = pellmora::forms::UniqueHandle<HMENU, &DestroyMenu>;

constexpr UINT_PTR kStepTimer = 1;
// Posted to itself: a putting back goes on, and the icon's menu opens, only from the message
// loop, never inside a call that waits for another program.
constexpr UINT kContinueMessage = WM_APP + 2;
constexpr UINT kShowMenuMessage = WM_APP + 3;

// The words are signed: a monitor left of the main one has negative positions. -200 travels as
// 65336, and the cast to short makes it -200 again.
POINT PointOf(WPARAM wParam) {
  return {static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam))};
}

}  // namespace

KeeperWindow::KeeperWindow(Keeper& keeper, const std::wstring& folder) : keeper_(keeper) {
  question_ = RegisterWindowMessageW(kKeeperQuestion);
  link_.CreateHidden(kKeeperClass, folder);
  window_ = link_.Handle();
  // A session unlocked may come with other monitors; without the notice, the next look sees it.
  sessionNotified_ = WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  events_.emplace(
      std::initializer_list<std::pair<DWORD, DWORD>>{
          {EVENT_SYSTEM_MOVESIZESTART, EVENT_SYSTEM_MOVESIZEEND},
          {EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND},
          {EVENT_OBJECT_DESTROY, EVENT_OBJECT_HIDE},
          {EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_NAMECHANGE}},
      [this](DWORD, HWND window) { Follow(keeper_.WindowChanged(window)); });
  icon_.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), 0)));
  notificationIcon_.emplace(window_, kKeeperIconMessage, icon_.get());
  // The first look, without waiting for a message. It comes last because Follow needs the window
  // for the timer and the icon for the tip.
  Follow(keeper_.MonitorsMayHaveChanged());
}

KeeperWindow::~KeeperWindow() {
  // The hooks go first: their callback uses this object and the keeper.
  events_.reset();
  notificationIcon_.reset();
  if (window_ && sessionNotified_) {
    WTSUnRegisterSessionNotification(window_);
  }
  link_.Destroy();
}

int KeeperWindow::Run() {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      return static_cast<int>(message.wParam);
    }
    // GetMessageW has three results: -1 is an error, not a message, and would pass for true in a
    // plain test.
    if (got == -1) {
      pellmora::forms::ThrowLastError("GetMessage");
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LRESULT KeeperWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The last message a window gets. From here window_ is null, so the default handling takes the
  // handle from link_.
  if (message == WM_NCDESTROY) {
    window_ = nullptr;
    return DefWindowProcW(link_.Handle(), message, wParam, lParam);
  }
  try {
    return Handle(message, wParam, lParam);
  } catch (const std::exception& failure) {
    try {
      keeper_.Log(L"Keeping went wrong: " + pellmora::forms::Utf8ToWide(failure.what()));
    } catch (...) {
    }
  } catch (...) {
  }
  return DefWindowProcW(link_.Handle(), message, wParam, lParam);
}

LRESULT KeeperWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DISPLAYCHANGE:
      Follow(keeper_.MonitorsMayHaveChanged());
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) {
        Follow(keeper_.MonitorsMayHaveChanged());
      }
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
        Follow(keeper_.MonitorsMayHaveChanged());
      }
      return TRUE;
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_UNLOCK || wParam == WTS_CONSOLE_CONNECT ||
          wParam == WTS_REMOTE_CONNECT) {
        Follow(keeper_.MonitorsMayHaveChanged());
      }
      return 0;
    case WM_TIMER:
      if (wParam == kStepTimer) {
        Follow(keeper_.MonitorsMayHaveChanged());
      }
      return 0;
    case kContinueMessage:
      // Cleared before Continue: were it still set, Follow would not post the next message and the
      // putting back would stop there.
      continuePosted_ = false;
      Follow(keeper_.Continue());
      return 0;
    case kKeeperIconMessage:
      // The shell's fourth version sends WM_CONTEXTMENU after WM_RBUTTONUP, for the menu key and
      // Shift+F10 too, with the point to open at: only that opens the menu. Older shells send
      // only the button's message.
      if (LOWORD(lParam) == WM_CONTEXTMENU ||
          (LOWORD(lParam) == WM_RBUTTONUP && notificationIcon_ &&
           !notificationIcon_->SendsContextMenu())) {
        POINT at = PointOf(wParam);
        // An older shell sends the icon's number in wParam, not a point, so the cursor's place is
        // used.
        if (LOWORD(lParam) == WM_RBUTTONUP) {
          GetCursorPos(&at);
        }
        PostMessageW(window_, kShowMenuMessage, MAKEWPARAM(at.x, at.y), 0);
      }
      return 0;
    case kShowMenuMessage:
      ShowMenu(PointOf(wParam));
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPutWindowsBackNow:
          Follow(keeper_.Command(KeeperCommand::kPutBackNow));
          break;
        case kBringLostWindowsOntoTheScreen:
          Follow(keeper_.Command(KeeperCommand::kGatherNow));
          break;
        case kOpenPellmora:
          Follow(keeper_.Command(KeeperCommand::kOpenPellmora));
          break;
        case kStopKeeping:
          Follow(keeper_.Command(KeeperCommand::kStop));
          break;
        default:
          break;
      }
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) {
        Follow(keeper_.Command(KeeperCommand::kSessionEnds));
      }
      return 0;
    case WM_CLOSE:
      // Closing is the keeper's to decide: the window goes only if the answer says quit.
      Follow(keeper_.Command(KeeperCommand::kClose));
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kStepTimer);
      PostQuitMessage(0);
      return 0;
    default:
      // question_ is 0 if the message could not be registered, and 0 is also WM_NULL, which
      // ShowMenu posts: without the check that would be answered with the process id.
      if (message == question_ && question_ != 0) {
        return static_cast<LRESULT>(GetCurrentProcessId());
      }
      if (notificationIcon_ && notificationIcon_->OnShellMessage(message)) {
        return 0;
      }
      return DefWindowProcW(link_.Handle(), message, wParam, lParam);
  }
}

void KeeperWindow::ShowMenu(POINT at) {
  const UniqueMenu menu(CreatePopupMenu());
  if (!menu) {
    return;
  }
  AppendMenuW(menu.get(), MF_STRING, kPutWindowsBackNow, L"&Put windows back now");
  AppendMenuW(menu.get(), MF_STRING, kBringLostWindowsOntoTheScreen,
              L"&Bring lost windows onto the screen");
  AppendMenuW(menu.get(), MF_STRING, kOpenPellmora, L"&Open Pellmora");
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.get(), MF_STRING, kStopKeeping, L"&Stop keeping");
  // The menu closes when the user clicks elsewhere only if its owner is in the foreground.
  SetForegroundWindow(window_);
  // TPM_RETURNCMD gives the chosen command back instead of sending it, and 0 for no choice, so no
  // command may have the value 0.
  const auto chosen = static_cast<WORD>(TrackPopupMenuEx(
      menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, window_, nullptr));
  PostMessageW(window_, WM_NULL, 0, 0);
  // The menu runs a message loop of its own, in which the window may have been destroyed.
  if (chosen != 0 && window_) {
    Handle(WM_COMMAND, chosen, 0);
  }
}

void KeeperWindow::Follow(const std::optional<KeeperNext>& next) {
  if (!next || !window_) {
    return;
  }
  // Before DestroyWindow returns, WM_DESTROY has asked Run to end and WM_NCDESTROY has cleared
  // window_, so nothing after it may use the window.
  if (next->quit) {
    DestroyWindow(window_);
    return;
  }
  // One such message at a time. A failed post leaves the flag false, so a later answer can try
  // again.
  if (next->continueSoon && !continuePosted_) {
    continuePosted_ = PostMessageW(window_, kContinueMessage, 0, 0) != FALSE;
  }
  if (next->wakeIn) {
    // A wait of 3 ms becomes 10, the system's shortest, and one of 48 hours becomes 24, after
    // which the keeper is simply asked again.
    const auto ms =
        std::clamp<long long>(next->wakeIn->count(), USER_TIMER_MINIMUM, 24LL * 3600 * 1000);
    SetTimer(window_, kStepTimer, static_cast<UINT>(ms), nullptr);
  } else {
    // The timer repeats by itself: one set by an earlier answer would go on firing.
    KillTimer(window_, kStepTimer);
  }
  if (notificationIcon_) {
    const std::size_t count = keeper_.KeptWindows();
    notificationIcon_->SetTip(std::wstring(kAppTitle) +
                              L" keeps the windows of this set of monitors: " +
                              pellmora::forms::DecimalText(static_cast<int>(count)) +
                              (count == 1 ? L" window" : L" windows"));
  }
}
