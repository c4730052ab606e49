#include "keeper/keeper_window.h"

#include <algorithm>
#include <exception>
#include <string>

#include "forms/errors.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "keeper/keeper_menu.h"
#include "text/app_title.h"

// After windows.h, which they need.
#include <shellapi.h>
#include <wtsapi32.h>

namespace {

using namespace std::chrono_literals;
using UniqueMenu = pellmora::forms::UniqueHandle<HMENU, &DestroyMenu>;

constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr UINT_PTR kStepTimer = 1;

// The one keeper window of this thread, for the hooks' callback, which the system calls on this
// thread while it takes its messages.
thread_local KeeperWindow* hooked = nullptr;

}  // namespace

KeeperWindow::KeeperWindow(Keeper& keeper) : keeper_(keeper) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kKeeperClass;
  if (!RegisterClassExW(&windowClass)) {
    pellmora::forms::ThrowLastError("RegisterClassEx(PellmoraKeeper)");
  }
  // Never shown: the list leaves it out, and no monitor's change moves it.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kKeeperClass, L"Pellmora keeper", WS_POPUP, 0, 0, 0,
                            0, nullptr, nullptr, instance, this);
  if (!window_) {
    const DWORD error = GetLastError();
    UnregisterClassW(kKeeperClass, instance);
    pellmora::forms::ThrowError(error, "CreateWindowEx(PellmoraKeeper)");
  }
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // A session unlocked may come with other monitors; without the notice, the next look sees it.
  WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION);
  hooked = this;
  // Out of context: the callback runs here, never inside the other programs.
  const std::pair<DWORD, DWORD> events[] = {
      {EVENT_SYSTEM_MOVESIZESTART, EVENT_SYSTEM_MOVESIZEEND},
      {EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND},
      {EVENT_OBJECT_DESTROY, EVENT_OBJECT_HIDE},
      {EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_NAMECHANGE},
  };
  for (std::size_t i = 0; i < std::size(events); ++i) {
    hooks_[i] = SetWinEventHook(events[i].first, events[i].second, nullptr, OnWindowEvent, 0, 0,
                                WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  }
  icon_ = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON),
                                        GetSystemMetrics(SM_CYSMICON), 0));
  AddIcon();
  Step();
}

KeeperWindow::~KeeperWindow() {
  for (HWINEVENTHOOK hook : hooks_) {
    if (hook) {
      UnhookWinEvent(hook);
    }
  }
  hooked = nullptr;
  if (window_) {
    DestroyWindow(window_);
  }
  if (icon_) {
    DestroyIcon(icon_);
  }
  UnregisterClassW(kKeeperClass, GetModuleHandleW(nullptr));
}

int KeeperWindow::Run() {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      return static_cast<int>(message.wParam);
    }
    if (got == -1) {
      pellmora::forms::ThrowLastError("GetMessage");
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void CALLBACK KeeperWindow::OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object,
                                          LONG child, DWORD, DWORD) noexcept {
  if (!hooked || !window || object != OBJID_WINDOW || child != CHILDID_SELF) {
    return;
  }
  // A destroyed window has no parent left to ask about.
  if (event != EVENT_OBJECT_DESTROY && GetAncestor(window, GA_PARENT) != GetDesktopWindow()) {
    return;
  }
  try {
    // Only the first of a burst sets the timer: a drag tells of every step, and each step must
    // cost next to nothing.
    if (hooked->keeper_.WindowChanged(window) && hooked->window_) {
      SetTimer(hooked->window_, kStepTimer, static_cast<UINT>(kGatherChangesFor.count()), nullptr);
    }
  } catch (const std::exception& failure) {
    hooked->keeper_.Log(L"Keeping went wrong: " + pellmora::forms::Utf8ToWide(failure.what()));
  } catch (...) {
  }
}

LRESULT CALLBACK KeeperWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<KeeperWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<KeeperWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // Nothing that goes wrong while keeping ends the keeper: it is told in the log, and the
  // keeper goes on with the next message.
  try {
    return self->Handle(message, wParam, lParam);
  } catch (const std::exception& failure) {
    try {
      self->keeper_.Log(L"Keeping went wrong: " + pellmora::forms::Utf8ToWide(failure.what()));
    } catch (...) {
    }
  } catch (...) {
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT KeeperWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DISPLAYCHANGE:
      Step();  // which reads the monitors first
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) {
        Step();  // which reads the monitors first
      }
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
        Step();  // which reads the monitors first
      }
      return TRUE;
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_UNLOCK || wParam == WTS_CONSOLE_CONNECT ||
          wParam == WTS_REMOTE_CONNECT) {
        Step();  // which reads the monitors first
      }
      return 0;
    case WM_TIMER:
      if (wParam == kStepTimer) {
        Step();
      }
      return 0;
    case kIconMessage:
      if (LOWORD(lParam) == WM_CONTEXTMENU || LOWORD(lParam) == WM_RBUTTONUP) {
        ShowMenu();
      }
      return 0;
    case WM_COMMAND:
      Command(LOWORD(wParam));
      return 0;
    case WM_ENDSESSION:
      if (wParam) {
        keeper_.Stop();
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY: {
      KillTimer(window_, kStepTimer);
      WTSUnRegisterSessionNotification(window_);
      if (iconShown_) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window_;
        data.uID = kIconId;
        Shell_NotifyIconW(NIM_DELETE, &data);
      }
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    }
    default:
      if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        AddIcon();  // the shell started again: the icons it showed are gone
        return 0;
      }
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void KeeperWindow::Command(WORD command) {
  switch (command) {
    case kPutWindowsBackNow:
      keeper_.PutBackNow();
      Step();
      break;
    case kBringLostWindowsOntoTheScreen:
      keeper_.GatherNow();
      break;
    case kOpenPellmora: {
      wchar_t path[MAX_PATH] = {};
      const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
      if (length == 0 || length == MAX_PATH) {
        keeper_.Log(L"Pellmora could not be opened: its own file name cannot be read");
        break;
      }
      std::wstring commandLine = L"\"" + std::wstring(path) + L"\"";
      STARTUPINFOW startup{};
      startup.cb = sizeof(startup);
      PROCESS_INFORMATION started{};
      if (!CreateProcessW(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started)) {
        keeper_.Log(L"Pellmora could not be opened: " +
                    pellmora::forms::Utf8ToWide(pellmora::forms::ErrorText(GetLastError())));
        break;
      }
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
      break;
    }
    case kStopKeeping:
      keeper_.Stop();
      DestroyWindow(window_);
      break;
    default:
      break;
  }
}

void KeeperWindow::ShowMenu() {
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
  POINT at{};
  GetCursorPos(&at);
  // The menu closes when the user clicks elsewhere only if its owner is in the foreground.
  SetForegroundWindow(window_);
  const auto chosen = static_cast<WORD>(TrackPopupMenuEx(
      menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, window_, nullptr));
  PostMessageW(window_, WM_NULL, 0, 0);
  if (chosen != 0) {
    Command(chosen);
  }
}

void KeeperWindow::AddIcon() {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = kIconMessage;
  data.hIcon = icon_;
  // Without a notification area (no shell), the keeper keeps all the same.
  iconShown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  tipCount_.reset();
  if (iconShown_) {
    data.uVersion = NOTIFYICON_VERSION_4;
    Shell_NotifyIconW(NIM_SETVERSION, &data);
  }
  UpdateTip();
}

void KeeperWindow::UpdateTip() {
  if (!iconShown_) {
    return;
  }
  const std::size_t count = keeper_.KeptWindows();
  if (tipCount_ == count) {
    return;
  }
  tipCount_ = count;
  const std::wstring tip = std::wstring(kAppTitle) +
                           L" keeps the windows of this set of monitors: " +
                           std::to_wstring(count) + (count == 1 ? L" window" : L" windows");
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_TIP | NIF_SHOWTIP;
  tip.copy(data.szTip, std::size(data.szTip) - 1);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void KeeperWindow::Step() {
  if (!window_) {
    return;
  }
  const std::chrono::milliseconds wait = keeper_.Step();
  const auto ms = std::clamp<long long>(wait.count(), USER_TIMER_MINIMUM, 24LL * 3600 * 1000);
  SetTimer(window_, kStepTimer, static_cast<UINT>(ms), nullptr);
  UpdateTip();
}
