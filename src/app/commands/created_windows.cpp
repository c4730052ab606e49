#include "commands/created_windows.h"

#include <functional>
#include <iterator>
#include <string_view>

namespace {

// A program shows its window soon after it creates it, and may retitle it soon after that (a
// document loaded); a window still hidden by then is left to the looks at the whole desktop.
constexpr ULONGLONG kWatchedForMs = 30'000;

// What of a window the list depends on, in one number: 0 while the list would not show it.
std::size_t Shown(HWND window, LONG_PTR style) {
  if (!(style & WS_VISIBLE)) {
    return 0;
  }
  // Another process's window: its title is read from the window manager, never asked of its
  // program, which may be busy.
  wchar_t title[256];
  const int length = GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  if (length <= 0) {
    return 0;
  }
  return std::hash<std::wstring_view>{}(
             std::wstring_view(title, static_cast<std::size_t>(length))) |
         1;
}

}  // namespace

bool CreatedWindows::Add(HWND window, ULONGLONG now) noexcept {
  const bool room = count_ < watched_.size();
  if (!room) {
    for (std::size_t i = 1; i < count_; ++i) {
      watched_[i - 1] = watched_[i];
    }
    --count_;
  }
  watched_[count_++] = Watched{.window = window, .added = now};
  return room;
}

bool CreatedWindows::AnyShownOrRetitled(ULONGLONG now) {
  bool changed = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    Watched watched = watched_[i];
    if (now - watched.added > kWatchedForMs) {
      continue;
    }
    // One request for a hidden window: its style, which also tells a window that is gone.
    SetLastError(ERROR_SUCCESS);
    const LONG_PTR style = GetWindowLongPtrW(watched.window, GWL_STYLE);
    if (style == 0 && GetLastError() == ERROR_INVALID_WINDOW_HANDLE) {
      continue;
    }
    const std::size_t shown = Shown(watched.window, style);
    changed = changed || (shown != 0 && shown != watched.shown);
    watched.shown = shown;
    watched_[kept++] = watched;
  }
  count_ = kept;
  return changed;
}
