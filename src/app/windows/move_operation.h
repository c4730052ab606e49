#pragma once

// The move as the window and the command line make it, read straight through: x and y read from
// their texts, then the window moved and what came of it.

#include <string>
#include <string_view>
#include <variant>

#include "core/geometry.h"
#include "forms/win32.h"
#include "text/outcomes.h"
#include "windows/window_move.h"

// Reads x from `xText`, then y from `yText` (as typed, in UTF-8): the position, or kNotANumber
// with the first field that is no number and why.
std::variant<pellmora::core::ScreenPoint, Happened> ReadPosition(std::string_view xText,
                                                                 std::string_view yText);

// What `move` came to for the window named `name` (as --list writes it).
Happened HappenedOf(const FrameMove& move, std::wstring name);

// Moves `target` so that its outer top-left corner is at `to`, keeping its size, and tells what
// came of it for the window named `name`; kGone when `target` is null.
Happened MoveFound(HWND target, pellmora::core::ScreenPoint to, std::wstring name);
