/*
 * Polls a GUI thread's visible dialogs from a second thread, records the front one when it changes
 * and posts the input that closes it. Posting suits a GUI thread that is busy in a dialog: the
 * dialog's own message loop picks the input up. Stop ends the polling and joins before it hands
 * out the records.
 */
#include "dialog_watcher.h"

#include "window_text.h"

namespace pellmora::testing {
namespace {

HWND FirstPushButton(HWND dialog) {
  for (HWND child : DescendantsOf(dialog)) {
    if (IsPushButton(child) && IsWindowVisible(child)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

// thread_ is the last member, so stop_ and seen_ are initialised before Watch can touch them.
DialogWatcher::DialogWatcher(DWORD guiThreadId, Close how)
    : guiThreadId_(guiThreadId), how_(how), thread_([this] { Watch(); }) {}

DialogWatcher::~DialogWatcher() {
  Stop();
}

std::vector<SeenDialog> DialogWatcher::Stop() {
  stop_ = true;
  thread_.Join();
  return seen_;
}

void DialogWatcher::Watch() {
  HWND handled = nullptr;
  while (!stop_) {
    const std::vector<HWND> shown = DialogsOf(guiThreadId_, /*visibleOnly=*/true);
    HWND dialog = shown.empty() ? nullptr : shown.front();
    if (!dialog || dialog == handled) {
      Sleep(10);
      continue;
    }
    // Inspected before the post, since the dialog may be gone soon after it.
    seen_.push_back(InspectDialog(dialog));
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
        // Repeat count 1 and scan code 1, which is Esc; the key-up also sets bits 30 and 31, for a
        // key that was down and is released.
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
