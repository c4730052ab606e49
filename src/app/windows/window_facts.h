#pragma once

// What any program can read about a top-level window, also another program's: the file name of
// the program it belongs to, its outer frame and whether it is minimised or maximised.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "core/monitor_set.h"
#include "core/window_details.h"
#include "forms/win32.h"
#include "windows/window_listing.h"

// The file name of the program that made the listed window ("notepad.exe"), without its
// folder; empty when the system does not say (the process has gone, or may not be asked).
std::wstring ProgramFileOf(const ListedWindow& listed);

// A rectangle as the system gives it, in the same coordinates.
pellmora::core::ScreenRect ToScreenRect(const RECT& rect);

// A program's file name in the form in which two names that differ only in case are equal, as
// the file system compares them: each character by its upper-case form, the same on every
// locale. Every comparison of program names goes through it.
std::wstring ProgramNameKey(std::wstring_view fileName);

// The outer frame of `window` in screen pixels; empty when the window has gone.
pellmora::core::ScreenRect FrameOf(HWND window);

// Whether a window of `style` is minimised, maximised or neither.
pellmora::core::WindowState StateOfStyle(LONG style);

// Whether `window` is minimised, maximised or neither, read now.
pellmora::core::WindowState StateOf(HWND window);

// The handle as a script writes it back.
pellmora::core::WindowHandleValue HandleValueOf(HWND window);

// A listed window as `--list --details` writes it: its state as listed, its frame read now;
// nothing when its frame cannot be read any more (it closed since it was listed): a line of no
// frame would be no layout to put back.
std::optional<pellmora::core::WindowDetails> DetailsOf(const ListedWindow& listed);

// The monitors: each one's rectangle and work area.
std::vector<pellmora::core::MonitorArea> MonitorAreas();

// The work areas of the monitors: each monitor without its task bars.
std::vector<pellmora::core::ScreenRect> WorkAreas();
