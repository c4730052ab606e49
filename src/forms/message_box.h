#pragma once

// The program's plain message box: titled with the application title, no icon, the message as
// its text and one "OK" button. Modal: the program's windows are disabled until it is closed,
// and the call returns only then.

#include <string_view>

#include "forms/win32.h"

namespace pellmora::forms {

// Shows `text` owned by the program's active window, or by the main form when none of the
// program's windows is active, in the system's task dialog where the common controls offer one,
// otherwise in a dialog of our own.
void ShowMessage(std::wstring_view text);

// The system's task dialog; false when the loaded common controls have none.
bool ShowMessageInTaskDialog(HWND owner, std::wstring_view title, std::wstring_view text);

// The same title, text and button in a dialog of our own, for systems without the task dialog.
// Throws SystemCallError when the system cannot show it.
void ShowMessageInOwnDialog(HWND owner, std::wstring_view title, std::wstring_view text);

}  // namespace pellmora::forms
