#pragma once

// A top-level window's title as Pellmora reads it: through the ANSI interface, into a buffer of
// TitleBufferChars, up to the first NUL. The list shows it, and the move command reads it the
// same way to recognise the window again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/win32.h"

// GetWindowTextA may write this many characters including the terminating NUL, so a title has
// at most 127 ANSI characters.
inline constexpr int TitleBufferChars = 128;

class WindowTitle {
 public:
  explicit WindowTitle(HWND window);
  std::string_view View() const { return std::string_view(text_, length_); }

 private:
  char text_[TitleBufferChars] = {};
  std::size_t length_ = 0;
};

// A title as the list shows it: the ANSI bytes decoded from the system's code page, at most
// TitleBufferChars - 1 UTF-16 units. Needs no memory of its own.
class ShownTitle {
 public:
  explicit ShownTitle(std::string_view ansiTitle);
  std::wstring_view View() const { return std::wstring_view(text_, length_); }
  const wchar_t* CStr() const { return text_; }

 private:
  wchar_t text_[TitleBufferChars] = {};
  std::size_t length_ = 0;
};

// The title of `window` if the list shows it: a visible window with a non-empty title.
std::optional<WindowTitle> ListableTitle(HWND window);

// The first visible top-level window, in the window manager's order, whose title is
// `ansiTitle` exactly (every byte, case included); null when there is none.
HWND FindWindowTitled(std::string_view ansiTitle);

// Whether `ansiTitle`, what the ANSI interface reported as the title of `window`, decodes to the
// window's whole real title. It does not when the system's code page has no room for one of the
// characters (the ANSI interface then gives '?' or a look-alike in its place) or when the title
// was cut: two different windows may then report the same bytes.
bool IsFaithfulAnsiTitle(HWND window, std::string_view ansiTitle);

// A window the list shows, with its title as the list shows it.
struct ListedWindow {
  HWND window;
  std::wstring title;
};

// The windows the list shows, in its order: the window manager's enumeration order.
std::vector<ListedWindow> ListedWindows();
