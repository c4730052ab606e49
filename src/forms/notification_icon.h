#pragma once

// An icon in the notification area, owned: added with its tooltip, added again when the shell
// starts again (its TaskbarCreated message, accepted from a shell of any integrity level), and
// removed when it goes. Without a notification area (no shell), it is not there and nothing
// fails.

#include <optional>
#include <string>

#include "forms/win32.h"

namespace pellmora::forms {

class NotificationIcon {
 public:
  // Tells `window` of the user's doings with the icon as `callbackMessage`, in the shell's fourth
  // version: LOWORD(lParam) the event (WM_CONTEXTMENU, NIN_SELECT, ...), wParam the point.
  NotificationIcon(HWND window, UINT callbackMessage, HICON icon);
  ~NotificationIcon();
  NotificationIcon(const NotificationIcon&) = delete;
  NotificationIcon& operator=(const NotificationIcon&) = delete;

  // Sets the tooltip, when it is another than the one shown.
  void SetTip(const std::wstring& tip);

  // Whether `message` is the shell's own starting again; if it is, the icon is added again.
  bool OnShellMessage(UINT message);

  // Whether the shell sends WM_CONTEXTMENU for a right click and the menu key (version 4);
  // without it, only WM_RBUTTONUP comes.
  bool SendsContextMenu() const { return version4_; }

 private:
  void Add();

  HWND window_;
  UINT callbackMessage_;
  HICON icon_;
  UINT taskbarCreated_ = 0;
  bool shown_ = false;
  bool version4_ = false;
  std::wstring tip_;
};

}  // namespace pellmora::forms
