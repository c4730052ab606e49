#pragma once

// Text written to a console in pieces that every console takes whole.

#include <cstddef>
#include <string_view>
#include <vector>

// The most UTF-16 units one WriteConsoleW is given. Windows 7's console takes a write through a
// buffer of 64 KiB shared with the program, and fails a longer one whole: a long listing went
// nowhere.
inline constexpr std::size_t kConsolePieceUnits = 8 * 1024;

// `text` cut into consecutive pieces of at most `most` units (2 or more), none of them ending
// in the first half of a surrogate pair whose second half would start the next: the console
// would show each half as a character of its own. No pieces for no text.
std::vector<std::wstring_view> ConsolePieces(std::wstring_view text,
                                             std::size_t most = kConsolePieceUnits);
