#pragma once

// A top-level window's title as Pellmora reads it: once, through the Unicode interface. The
// list shows it in its own characters, cut to what fits an entry; the ANSI bytes of the same
// title are derived from it, for looking the window up by title.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/win32.h"

// A title is read into this many characters including the terminating NUL, so a list entry
// has at most 127 UTF-16 units, and the ANSI bytes at most 127 bytes: what GetWindowTextA
// gives with a buffer of this size.
inline constexpr int TitleBufferChars = 128;

class WindowTitle {
 public:
  explicit WindowTitle(HWND window);

  // The title's bytes in the system's ANSI code page, as GetWindowTextA reports them: the
  // first 127 units converted, cut after the last whole character that fits in 127 bytes.
  std::string_view View() const { return std::string_view(ansi_, ansiLength_); }

  // The title as the list shows it: at most 127 UTF-16 units, never ending in the first half
  // of a surrogate pair whose second half was cut off. NUL-terminated.
  std::wstring_view Shown() const { return std::wstring_view(shown_, shownLength_); }
  const wchar_t* ShownCStr() const { return shown_; }

  // Whether the title is longer than what Shown() holds.
  bool IsCut() const { return cut_; }

  // Whether the ANSI bytes decode to the whole real title. They do not when the system's code
  // page has no room for one of the characters (the ANSI interface then gives '?' or a
  // look-alike in its place) or when the title was cut: two different windows may then report
  // the same bytes.
  bool AnsiIsFaithful() const;

 private:
  // One unit more than an entry holds, to tell whether the title goes on past it.
  wchar_t shown_[TitleBufferChars + 1] = {};
  std::size_t shownLength_ = 0;
  char ansi_[TitleBufferChars] = {};
  std::size_t ansiLength_ = 0;
  bool cut_ = false;
};

// The title of `window` if the list shows it: a visible window with a non-empty title.
std::optional<WindowTitle> ListableTitle(HWND window);

// The first visible top-level window, in the window manager's order, whose title is
// `ansiTitle` exactly (every byte, case included); null when there is none.
HWND FindWindowTitled(std::string_view ansiTitle);

// A window the list shows, with its title as the list shows it and its whole title.
struct ListedWindow {
  HWND window;
  std::wstring title;
  std::wstring wholeTitle;
};

// The windows the list shows, in its order: the window manager's enumeration order.
std::vector<ListedWindow> ListedWindows();

// A title as the command line writes it: on one line, control characters as their pictures.
std::wstring TitleAsWritten(std::wstring_view title);

// Whether `name` (UTF-8, from the command line) names `listed`: its title as the list shows
// it or its whole title, each as it is or as the command line writes it.
bool IsNamed(const ListedWindow& listed, std::string_view name);
