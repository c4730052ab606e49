#include "windows/window_listing.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "windows/callback_failure.h"
#include "windows/shell_facts.h"

namespace {

constexpr std::size_t kShownUnits = TitleBufferChars - 1;

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// What a listing asks once for all of its windows.
struct ListingRules {
  CloakedWindows cloaked = CloakedWindows::kLeftOut;
  HWND shellDesktop = nullptr;
  DWORD shellThread = 0;  // the thread of `shellDesktop`; 0 when there is none
};

ListingRules RulesFor(CloakedWindows cloaked) {
  ListingRules rules{.cloaked = cloaked, .shellDesktop = ShellDesktopWindow()};
  if (rules.shellDesktop) {
    rules.shellThread = GetWindowThreadProcessId(rules.shellDesktop, nullptr);
  }
  return rules;
}

struct Listing {
  ListingRules rules;
  std::vector<ListedWindow> windows;
  CallbackFailure failure;
};

// Whether `window`, of `thread`, is one of the shell's desktop windows: the shell's window, or a
// worker window of its thread, which the shell puts behind or before the desktop's icons. Other
// windows of that thread (a folder's, say) are the user's.
bool IsShellDesktop(HWND window, DWORD thread, const ListingRules& rules) {
  if (thread == 0 || thread != rules.shellThread) {
    return false;
  }
  if (window == rules.shellDesktop) {
    return true;
  }
  wchar_t className[16] = {};
  const int length = GetClassNameW(window, className, static_cast<int>(std::size(className)));
  return std::wstring_view(className, static_cast<std::size_t>(std::max(length, 0))) == L"WorkerW";
}

// Whether the window manager keeps `window` off the screen; not where it cannot say.
bool IsCloaked(HWND window) {
  return CloakAttributeOf(window).value_or(0) != 0;
}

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

// The top-level `window` as the list shows it, when it is titled and visible, not the shell's
// desktop and, unless `rules` take them in, not cloaked. Each fact is asked once: under Wine
// every question about another program's window is a request to the window manager, and a keeper
// asks of every window every few seconds. Visibility is IsWindowVisible's answer for a top-level
// window, whose only parent is the desktop, which is always visible: read from the style alone,
// which also tells whether it is minimised or maximised. An untitled window is skipped without
// asking more, and the facts that few windows have are asked last.
std::optional<ListedWindow> Listed(HWND window, const ListingRules& rules) {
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
  if (IsShellDesktop(window, thread, rules)) {
    return std::nullopt;
  }
  const bool cloaked = IsCloaked(window);
  if (cloaked && rules.cloaked == CloakedWindows::kLeftOut) {
    return std::nullopt;
  }
  return ListedWindow{.window = window,
                      .thread = thread,
                      .process = process,
                      .style = style,
                      .wholeTitle = std::move(title),
                      .cloaked = cloaked};
}

// Called by EnumWindows for each top-level window, with the listing that ListedWindows makes:
// adds the window when it is visible and titled. When that fails, it stops the enumeration and
// keeps the exception for ListedWindows to throw.
BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM listing) noexcept {
  auto* found = reinterpret_cast<Listing*>(listing);
  return found->failure.Run([&] {
    if (std::optional<ListedWindow> listed = Listed(window, found->rules)) {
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

std::optional<ListedWindow> ListedWindowOf(HWND window, CloakedWindows cloaked) {
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) {
    return std::nullopt;
  }
  return Listed(window, RulesFor(cloaked));
}

std::vector<ListedWindow> ListedWindows(CloakedWindows cloaked) {
  Listing listing;
  listing.rules = RulesFor(cloaked);
  EnumWindows(EnumWindowsCallback, reinterpret_cast<LPARAM>(&listing));
  listing.failure.Rethrow();
  return std::move(listing.windows);
}
