#include "dialog_watcher.h"

#include <chrono>

#include "window_text.h"

namespace pellmora::testing {
namespace {

HWND FindDialog(DWORD threadId) {
  HWND found = nullptr;
  EnumThreadWindows(
      threadId,
      [](HWND window, LPARAM param) -> BOOL {
        if (IsWindowVisible(window) && ClassOf(window) == L"#32770") {
          *reinterpret_cast<HWND*>(param) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

SeenDialog Inspect(HWND dialog) {
  SeenDialog seen;
  seen.title = CaptionOf(dialog);
  seen.owner = GetWindow(dialog, GW_OWNER);
  seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<SeenDialog*>(param);
        if (!IsWindowVisible(child)) {
          return TRUE;
        }
        const std::wstring className = ClassOf(child);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (className == L"Static") {
          if ((style & SS_TYPEMASK) == SS_ICON) {
            ++s->icons;
          } else if (!CaptionOf(child).empty()) {
            s->texts.push_back(CaptionOf(child));
          }
        } else if (IsPushButton(child)) {
          s->buttons.push_back(CaptionOf(child));
          if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            s->defaultButton = CaptionOf(child);
          }
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  return seen;
}

HWND FirstPushButton(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) -> BOOL {
        if (IsPushButton(child) && IsWindowVisible(child)) {
          *reinterpret_cast<HWND*>(param) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

DialogWatcher::DialogWatcher(DWORD guiThreadId, Close how)
    : guiThreadId_(guiThreadId), how_(how), thread_([this] { Watch(); }) {}

DialogWatcher::~DialogWatcher() {
  Stop();
}

std::vector<SeenDialog> DialogWatcher::Stop() {
  stop_ = true;
  if (thread_.joinable()) {
    thread_.join();
  }
  std::lock_guard lock(mutex_);
  return seen_;
}

void DialogWatcher::Watch() {
  HWND handled = nullptr;
  while (!stop_) {
    HWND dialog = FindDialog(guiThreadId_);
    if (!dialog || dialog == handled) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(Inspect(dialog));
    }
    handled = dialog;
    switch (how_) {
      case Close::kOkButton:
        PostMessageW(FirstPushButton(dialog), BM_CLICK, 0, 0);
        break;
      case Close::kEscapeKey: {
        // As a key press reaches it: to the control with the focus, through the dialog's loop.
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(guiThreadId_, &info);
        HWND focus = info.hwndFocus ? info.hwndFocus : dialog;
        PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(focus, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
        break;
      }
      case Close::kCloseBox:
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
  }
}

}  // namespace pellmora::testing
