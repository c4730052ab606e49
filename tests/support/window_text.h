#pragma once

// What the window manager keeps about a window, read without sending it a message.

#include <string>
#include <vector>

#include "forms/win32.h"

namespace pellmora::testing {

std::wstring ClassOf(HWND window);
std::wstring CaptionOf(HWND window);
bool IsPushButton(HWND window);

// Every window inside `parent`, children of children included.
std::vector<HWND> DescendantsOf(HWND parent);

}  // namespace pellmora::testing
