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

// The top-level `window` as the list shows it, when it is titled and visible. Each fact is asked
// once: under Wine every question about another program's window is a request to the window
// manager, and a keeper asks of every window every few seconds. Visibility is IsWindowVisible's
// answer for a top-level window, whose only parent is the desktop, which is always visible: read
// from the style alone, which also tells whether it is minimised or maximised. An untitled window
// is skipped without asking more.
std::optional<ListedWindow> Listed(HWND window) {
  std::wstring title = WholeTitleOf(window);
  if (title.empty()) {
    return std::nullopt;
  }
  const auto style = static_cast<LONG>(GetWindowLongW(window, GWL_STYLE));
  if (!(style & WS_VISIBLE)) {
    return std::nullopt;
  }
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  return ListedWindow{.window = window,
                      .thread = thread,
                      .process = process,
                      .style = style,
                      .wholeTitle = std::move(title)};
}

// Called by EnumWindows for each top-level window, with the listing that ListedWindows makes:
// adds the window when it is visible and titled. When that fails, it stops the enumeration and
// keeps the exception for ListedWindows to throw.
BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM listing) noexcept {
  auto* found = reinterpret_cast<Listing*>(listing);
  return found->failure.Run([&] {
    if (std::optional<ListedWindow> listed = Listed(window)) {
      found->windows.push_back(std::move(*listed));
    }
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
  return Listed(window);
}

std::vector<ListedWindow> ListedWindows() {
  Listing listing;
  EnumWindows(EnumWindowsCallback, reinterpret_cast<LPARAM>(&listing));
  listing.failure.Rethrow();
  return std::move(listing.windows);
}
