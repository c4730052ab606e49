#pragma once

// What the window manager keeps about a window, read without sending it a message.

#include <string>

#include "forms/win32.h"

namespace pellmora::testing {

std::wstring ClassOf(HWND window);
std::wstring CaptionOf(HWND window);
bool IsPushButton(HWND window);

}  // namespace pellmora::testing
