#include "windows/window_listing.h"

#include <utility>

#include "windows/callback_failure.h"

namespace {

constexpr std::size_t kShownUnits = TitleBufferChars - 1;

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

struct Listing {
  std::vector<ListedWindow> windows;
  CallbackFailure failure;
};

// The whole title of `window`, read once into a buffer one unit longer than an entry shows, and
// only when it fills that, once more at its full length.
std::wstring WholeTitleOf(HWND window) {
  wchar_t shown[TitleBufferChars + 1] = {};
  const int read = GetWindowTextW(window, shown, TitleBufferChars + 1);
  if (read <= 0) {
    return {};
  }
  if (static_cast<std::size_t>(read) <= kShownUnits) {
    return std::wstring(shown, static_cast<std::size_t>(read));
  }
  // One unit more than the title and its NUL need: a read that fills the buffer may have been
  // cut (the title grew meanwhile), and is made again with more room.
  std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 2, L'\0');
  for (;;) {
    const int length = GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
    if (static_cast<std::size_t>(length) + 1 < title.size()) {
      title.resize(static_cast<std::size_t>(length));
      return title;
    }
    title.resize(title.size() * 2);
  }
}

// IsWindowVisible's answer for a top-level window, whose only parent is the desktop, which is
// always visible. Asked of the window's style alone, it costs one request to the window manager
// instead of two under Wine (the style, then the chain of parents).
bool IsVisibleTopLevel(HWND window) {
  return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Called by EnumWindows for each top-level window, with the listing that ListedWindows makes:
// adds the window when it is visible and titled. When that fails, it stops the enumeration and
// keeps the exception for ListedWindows to throw.
BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM listing) noexcept {
  auto* found = reinterpret_cast<Listing*>(listing);
  return found->failure.Run([&] {
    std::wstring title = WholeTitleOf(window);
    // An untitled window is skipped without asking the window manager about its visibility.
    if (title.empty() || !IsVisibleTopLevel(window)) {
      return;
    }
    found->windows.push_back({.window = window,
                              .thread = GetWindowThreadProcessId(window, nullptr),
                              .wholeTitle = std::move(title)});
  });
}

}  // namespace

std::wstring_view ShownTitleOf(std::wstring_view wholeTitle) {
  if (wholeTitle.size() <= kShownUnits) {
    return wholeTitle;
  }
  const bool pairCut = IsHighSurrogate(wholeTitle[kShownUnits - 1]);
  return wholeTitle.substr(0, pairCut ? kShownUnits - 1 : kShownUnits);
}

std::optional<ListedWindow> ListedWindowOf(HWND window) {
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) {
    return std::nullopt;
  }
  std::wstring title = WholeTitleOf(window);
  if (title.empty() || !IsVisibleTopLevel(window)) {
    return std::nullopt;
  }
  return ListedWindow{.window = window,
                      .thread = GetWindowThreadProcessId(window, nullptr),
                      .wholeTitle = std::move(title)};
}

std::vector<ListedWindow> ListedWindows() {
  Listing listing;
  EnumWindows(EnumWindowsCallback, reinterpret_cast<LPARAM>(&listing));
  listing.failure.Rethrow();
  return std::move(listing.windows);
}
