#include "window_title.h"

#include <cstring>
#include <cwchar>
#include <exception>
#include <string>
#include <utility>

WindowTitle::WindowTitle(HWND window) {
  GetWindowTextA(window, text_, TitleBufferChars);
  length_ = strnlen(text_, TitleBufferChars);
}

ShownTitle::ShownTitle(std::string_view ansiTitle) {
  const int length = MultiByteToWideChar(
      CP_ACP, 0, ansiTitle.data(), static_cast<int>(ansiTitle.size()), text_, TitleBufferChars - 1);
  length_ = static_cast<std::size_t>(length);
  text_[length_] = L'\0';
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

bool IsFaithfulAnsiTitle(HWND window, std::string_view ansiTitle) {
  // One unit more than a listed title can hold, so that a title that was cut never compares
  // equal; the ANSI title decodes to at most as many units as it has bytes.
  wchar_t real[TitleBufferChars + 1] = {};
  const int realLength = GetWindowTextW(window, real, TitleBufferChars + 1);
  wchar_t decoded[TitleBufferChars] = {};
  const int decodedLength = MultiByteToWideChar(
      CP_ACP, 0, ansiTitle.data(), static_cast<int>(ansiTitle.size()), decoded, TitleBufferChars);
  return realLength > 0 && realLength == decodedLength &&
         std::wmemcmp(real, decoded, static_cast<std::size_t>(realLength)) == 0;
}

std::vector<ListedWindow> ListedWindows() {
  struct Found {
    std::vector<ListedWindow> windows;
    std::exception_ptr failure;
  } found;
  EnumWindows(
      [](HWND window, LPARAM param) noexcept -> BOOL {
        auto* f = reinterpret_cast<Found*>(param);
        if (const std::optional<WindowTitle> title = ListableTitle(window)) {
          try {
            f->windows.push_back({window, std::wstring(ShownTitle(title->View()).View())});
          } catch (...) {
            f->failure = std::current_exception();
            return FALSE;
          }
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (found.failure) {
    std::rethrow_exception(found.failure);
  }
  return std::move(found.windows);
}
