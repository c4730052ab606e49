#include "forms/notification_icon.h"

#include "forms/message_filter.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace pellmora::forms {
namespace {

constexpr UINT kIconId = 1;

NOTIFYICONDATAW DataOf(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = kIconId;
  return data;
}

}  // namespace

NotificationIcon::NotificationIcon(HWND window, UINT callbackMessage, HICON icon)
    : window_(window), callbackMessage_(callbackMessage), icon_(icon) {
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // The shell runs with lower rights than this program when this program is run as
  // administrator: its broadcast would be filtered out.
  if (taskbarCreated_ != 0) {
    AcceptFromAnyRights(window_, taskbarCreated_);
  }
  Add();
}

NotificationIcon::~NotificationIcon() {
  if (shown_) {
    NOTIFYICONDATAW data = DataOf(window_);
    Shell_NotifyIconW(NIM_DELETE, &data);
  }
}

void NotificationIcon::Add() {
  NOTIFYICONDATAW data = DataOf(window_);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  tip_.copy(data.szTip, std::size(data.szTip) - 1);
  shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  if (shown_) {
    data.uVersion = NOTIFYICON_VERSION_4;
    version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
  }
}

void NotificationIcon::SetTip(const std::wstring& tip) {
  if (tip == tip_) {
    return;
  }
  tip_ = tip;
  if (!shown_) {
    return;
  }
  NOTIFYICONDATAW data = DataOf(window_);
  data.uFlags = NIF_TIP | NIF_SHOWTIP;
  tip_.copy(data.szTip, std::size(data.szTip) - 1);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

bool NotificationIcon::OnShellMessage(UINT message) {
  if (taskbarCreated_ == 0 || message != taskbarCreated_) {
    return false;
  }
  Add();  // the shell started again: the icons it showed are gone
  return true;
}

}  // namespace pellmora::forms
