#include "window_title.h"

#include <cstring>
#include <string>

WindowTitle::WindowTitle(HWND window) {
  GetWindowTextA(window, text_, TitleBufferChars);
  length_ = strnlen(text_, TitleBufferChars);
}

std::optional<WindowTitle> ListableTitle(HWND window) {
  WindowTitle title(window);
  // An untitled window is skipped without asking the window manager about its visibility.
  if (title.View().empty() || !IsWindowVisible(window)) {
    return std::nullopt;
  }
  return title;
}

// The window manager's own lookup ignores case and finds hidden windows too, so each of its
// matches is checked; it walks the top-level windows in the order EnumWindows does.
HWND FindWindowTitled(std::string_view ansiTitle) {
  if (ansiTitle.empty()) {
    return nullptr;
  }
  const std::string title(ansiTitle);
  for (HWND found = FindWindowExA(nullptr, nullptr, nullptr, title.c_str()); found;
       found = FindWindowExA(nullptr, found, nullptr, title.c_str())) {
    const std::optional<WindowTitle> listable = ListableTitle(found);
    if (listable && listable->View() == ansiTitle) {
      return found;
    }
  }
  return nullptr;
}
