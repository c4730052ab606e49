#pragma once

// How a typed name finds its window among the listed ones, and how the command line writes a
// title. Titles are compared as the real UTF-16 titles, never through a conversion.

#include <span>
#include <string>
#include <string_view>

#include "windows/window_listing.h"

// A title as the command line writes it: on one line (control characters, U+0085, U+2028 and
// U+2029 as their pictures), U+FEFF as a picture too, so that a reader that drops a leading
// byte-order mark keeps it, and a lone surrogate as U+FFFD.
std::wstring TitleAsWritten(std::wstring_view title);

// The first listed window whose whole title is `title`, every unit alike; null for none.
const ListedWindow* FindWholeTitle(std::span<const ListedWindow> listed, std::wstring_view title);

// The window `name` names: the first whose whole title is `name` exactly, over the whole list;
// only when no title is, the first whose title as its entry shows it or as --list writes it
// (shown or whole) is `name`. So a name that is some window's whole title always names that
// window, even when an earlier window's cut or written title reads the same. Null for none.
const ListedWindow* FindTitled(std::span<const ListedWindow> listed, std::wstring_view name);

// The window `entry` was listed for, whatever its title is now, as long as it is still a
// top-level window of the same thread (the system may give a closed window's handle to a new
// one, of another thread). Once it is gone, the first visible top-level window whose whole title
// is the entry's whole title exactly; null when there is none.
HWND FindListedWindow(const ListedWindow& entry);
