#pragma once

// What the shell and the desktop window manager tell of a top-level window beyond what every
// Windows has. Asked in a file of its own, so that a test program can link versions that answer
// as it tells them to (tests/app/told_shell_facts.h): under Wine nothing is ever cloaked.

#include <optional>

#include "forms/win32.h"

// The window that shows the shell's desktop (the system's GetShellWindow), or null when no shell
// runs.
HWND ShellDesktopWindow();

// The desktop window manager's DWMWA_CLOAKED attribute of `window`: 0 when the window shows,
// else why it is kept off the screen although it is visible (another virtual desktop, an app
// the shell suspended). Nothing where the system cannot say: Windows 7 has no such attribute,
// and a system without the window manager's dwmapi.dll none at all.
std::optional<DWORD> CloakAttributeOf(HWND window);
