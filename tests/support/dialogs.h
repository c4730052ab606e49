#pragma once

// The dialogs of a GUI thread and what they show, read from outside, the way any other program
// can see them: no message is sent to them.

#include <string>
#include <vector>

#include "forms/win32.h"

namespace pellmora::testing {

struct SeenDialog {
  std::wstring title;
  std::vector<std::wstring> texts;    // static controls that show text
  std::vector<std::wstring> buttons;  // push buttons
  std::wstring defaultButton;
  int icons = 0;  // static controls that show an icon
  HWND owner = nullptr;
  bool ownerEnabled = true;  // whether the owner took input while the dialog was open
};

// The dialog windows (class #32770) of the thread, in the window manager's order; with
// `visibleOnly`, the shown ones only (a dialog being built is not shown yet).
std::vector<HWND> DialogsOf(DWORD threadId, bool visibleOnly);

// What `dialog` shows: its visible controls.
SeenDialog InspectDialog(HWND dialog);

}  // namespace pellmora::testing
