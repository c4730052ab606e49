#pragma once

// The one list of windows that the main window, the command line and every command share: the
// visible top-level windows with a title that the user can see, in the window manager's
// enumeration order, each with its handle, the thread and process that own it, its style and its
// real title in UTF-16, read through the Unicode interface. Left out are the windows that the
// window manager keeps off the screen although they are visible (cloaked: on another virtual
// desktop, say) and the shell's own desktop windows, which show the desktop itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/win32.h"

// A list entry shows at most this many UTF-16 units of a title, its terminating NUL included:
// 127 units of text.
inline constexpr int TitleBufferChars = 128;

// What a list entry shows of `wholeTitle`: its first 127 UTF-16 units, one fewer when the 127th
// is the first half of a surrogate pair whose second half is cut off.
std::wstring_view ShownTitleOf(std::wstring_view wholeTitle);

// A window the list shows, as it was when it was listed.
struct ListedWindow {
  HWND window = nullptr;
  DWORD thread = 0;         // the thread that owned `window`
  DWORD process = 0;        // and its process
  LONG style = 0;           // its window style (visible, minimised, maximised)
  std::wstring wholeTitle;  // its title as the window manager held it, however long
  // Kept off the screen by the window manager: listed only when asked for (CloakedWindows).
  bool cloaked = false;

  std::wstring_view ShownTitle() const { return ShownTitleOf(wholeTitle); }
  // Whether the window is one of this process's own.
  bool IsOwn() const { return process == GetCurrentProcessId(); }
};

// Whether a listing leaves out the windows the list would show but that the window manager keeps
// off the screen, or takes them in, each marked `cloaked`. The keeper takes them in: a window on
// another virtual desktop is still open, and keeps its place.
enum class CloakedWindows { kLeftOut, kMarked };

// The windows the list shows, in its order. All or nothing: when one of them cannot be kept
// (out of memory), the exception comes through and no list is made.
std::vector<ListedWindow> ListedWindows(CloakedWindows cloaked = CloakedWindows::kLeftOut);

// `window` as the list shows it; nothing when the list leaves it out (not a visible top-level
// window with a title, one of the shell's desktop windows, cloaked unless asked for, or gone).
std::optional<ListedWindow> ListedWindowOf(HWND window,
                                           CloakedWindows cloaked = CloakedWindows::kLeftOut);
