#pragma once

// The keeper's window: a top-level window never shown, since the system's broadcasts of a
// change of monitors reach top-level windows only, with an icon in the notification area and
// its menu; and the hooks by which the system tells of other programs' windows.

#include <array>
#include <optional>

#include "forms/win32.h"
#include "keeper/keeper.h"

class KeeperWindow {
 public:
  // `keeper` outlives the window.
  explicit KeeperWindow(Keeper& keeper);
  ~KeeperWindow();
  KeeperWindow(const KeeperWindow&) = delete;
  KeeperWindow& operator=(const KeeperWindow&) = delete;

  // Takes the messages until the keeper is stopped; returns the exit code.
  int Run();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) noexcept;
  static void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object,
                                     LONG child, DWORD, DWORD) noexcept;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Command(WORD command);
  void ShowMenu();
  void AddIcon();
  void UpdateTip();
  // Does what is due and sets the timer for what comes next.
  void Step();

  Keeper& keeper_;
  HWND window_ = nullptr;
  HICON icon_ = nullptr;
  bool iconShown_ = false;
  std::optional<std::size_t> tipCount_;  // the count the tooltip shows
  UINT taskbarCreated_ = 0;
  std::array<HWINEVENTHOOK, 5> hooks_{};
};
