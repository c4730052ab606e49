#pragma once

// The move as the window and the command line make it: x and y read from their texts, the
// window found, moved and read back, and what the user is told of it, in one set of words.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "core/coordinate_parser.h"
#include "forms/win32.h"
#include "window_move.h"

// Who is told: the window's user, who can refresh the list, or a command line's.
enum class Audience { kWindow, kCommandLine };

// The first coordinate text that is no number, x or y, and the parser's error for it.
struct NotANumber {
  wchar_t field;
  pellmora::core::CoordinateError error;
};

// What one move came to: a coordinate that is no number (then nothing was looked for or moved),
// or the move and where the frame is now.
using MoveResult = std::variant<NotANumber, FrameMove>;

// Reads x from `xText`, then y from `yText` (as typed, in UTF-8); once both are numbers, asks
// `findTarget` for the window (null: there is none, the move is kGone) and moves it there.
MoveResult MoveWindowTo(std::string_view xText, std::string_view yText,
                        const std::function<HWND()>& findTarget);

// What `audience` is told of `result` for the window titled `title` as the user named it; empty
// when the window moved.
std::wstring TextOf(const MoveResult& result, std::wstring_view title, Audience audience);

// The command line's exit code for `result`.
int ExitCodeOf(const MoveResult& result);
