#pragma once

// Finding the windows of another process and asking them about their state.

#include "forms/win32.h"

namespace pellmora::bench {

// The visible top-level window of class `className` that process `processId` owns, or null.
HWND FindShownWindow(DWORD processId, const wchar_t* className);

// The child window of `parent` with this class and text (text null: any), or null.
HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text);

// Entries in a list box, which may belong to another process; -1 when it does not answer.
int ListBoxCount(HWND listBox);

// `window` and its descendants.
int CountWindowTree(HWND window);

}  // namespace pellmora::bench
