#pragma once

// The keeper's window: a top-level window never shown, since the system's broadcasts of a
// change of monitors reach top-level windows only, with an icon in the notification area and
// its menu; and the hooks by which the system tells of other programs' windows. It hands what it
// is told to the keeper and does what the keeper answers: wake it later, go on with a putting
// back, or end.

#include <optional>
#include <string>

#include "forms/notification_icon.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "forms/window_events.h"
#include "forms/window_link.h"
#include "keeper/keeper.h"

class KeeperWindow : private pellmora::forms::WindowTarget {
 public:
  // `keeper` outlives the window. `folder`: the keeper's folder as a full path, or empty; its
  // window's title, which --keep reads to tell a second keeper which folder is used.
  KeeperWindow(Keeper& keeper, const std::wstring& folder);
  ~KeeperWindow();
  KeeperWindow(const KeeperWindow&) = delete;
  KeeperWindow& operator=(const KeeperWindow&) = delete;

  // Takes the messages until the keeper is stopped; returns the exit code.
  int Run();

 private:
  // Nothing that goes wrong while keeping ends the keeper: it is told in the log, and the
  // keeper goes on with the next message.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowMenu(POINT at);
  // Does what the keeper answered, when it answered: a call made while it was busy has its answer
  // carried out by the call that was busy.
  void Follow(const std::optional<KeeperNext>& next);

  Keeper& keeper_;
  pellmora::forms::UniqueHandle<HICON, &DestroyIcon> icon_;
  pellmora::forms::WindowLink link_{*this};  // before what it reaches: it goes after them
  HWND window_ = nullptr;
  std::optional<pellmora::forms::NotificationIcon> notificationIcon_;
  std::optional<pellmora::forms::TopLevelWindowEvents> events_;
  UINT question_ = 0;
  bool continuePosted_ = false;
  bool sessionNotified_ = false;
};
