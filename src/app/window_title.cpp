#include "window_title.h"

#include <cwchar>
#include <string>
#include <utility>

#include "callback_failure.h"
#include "core/title_line.h"
#include "forms/text.h"

namespace {

constexpr std::size_t kShownUnits = TitleBufferChars - 1;

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// The ANSI bytes of `units` that fit in `ansi` with room for a NUL, cut after a whole
// character. Returns the number of bytes.
int ToAnsi(std::wstring_view units, char (&ansi)[TitleBufferChars]) {
  constexpr int kRoom = TitleBufferChars - 1;
  const auto convert = [&](std::size_t count) {
    return WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(count), ansi, kRoom,
                               nullptr, nullptr);
  };
  if (units.empty()) {
    return 0;
  }
  if (const int length = convert(units.size()); length > 0) {
    return length;
  }
  // Too long for the buffer only with characters of several bytes: the longest prefix that
  // fits. A longer prefix never converts to fewer bytes.
  std::size_t fits = 0;
  std::size_t tooLong = units.size();
  while (tooLong - fits > 1) {
    const std::size_t middle = fits + (tooLong - fits) / 2;
    if (WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(middle), nullptr, 0, nullptr,
                            nullptr) <= kRoom) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  return fits == 0 ? 0 : convert(fits);
}

// The whole title of `window`, however long.
std::wstring WholeTitleOf(HWND window) {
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
// instead of two under Wine (the style, then the chain of parents), which pays for reading each
// entry's thread.
bool IsVisibleTopLevel(HWND window) {
  return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace

// One read, of the Unicode title: GetWindowTextA would be a second request to the window
// manager per window, as slow as the first. The ANSI bytes are converted here, as the system
// converts them for another program's window.
WindowTitle::WindowTitle(HWND window) {
  GetWindowTextW(window, shown_, TitleBufferChars + 1);
  const std::size_t read = wcsnlen(shown_, TitleBufferChars);
  const std::size_t units = read < kShownUnits ? read : kShownUnits;
  ansiLength_ = static_cast<std::size_t>(ToAnsi(std::wstring_view(shown_, units), ansi_));
  ansi_[ansiLength_] = '\0';
  cut_ = read > kShownUnits;
  shownLength_ = units;
  if (cut_ && IsHighSurrogate(shown_[shownLength_ - 1])) {
    --shownLength_;
  }
  shown_[shownLength_] = L'\0';
}

std::optional<WindowTitle> ListableTitle(HWND window) {
  WindowTitle title(window);
  // An untitled window is skipped without asking the window manager about its visibility.
  if (title.Shown().empty() || !IsVisibleTopLevel(window)) {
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

bool WindowTitle::AnsiIsFaithful() const {
  wchar_t decoded[TitleBufferChars] = {};
  const int decodedLength = MultiByteToWideChar(CP_ACP, 0, ansi_, static_cast<int>(ansiLength_),
                                                decoded, TitleBufferChars);
  return !cut_ && decodedLength > 0 && Shown() == std::wstring_view(decoded, decodedLength);
}

std::vector<ListedWindow> ListedWindows() {
  struct Found {
    std::vector<ListedWindow> windows;
    CallbackFailure failure;
  } found;
  EnumWindows(
      [](HWND window, LPARAM param) noexcept -> BOOL {
        auto* f = reinterpret_cast<Found*>(param);
        const std::optional<WindowTitle> title = ListableTitle(window);
        return !title || f->failure.Run([&] {
          std::wstring shown(title->Shown());
          std::wstring whole = title->IsCut() ? WholeTitleOf(window) : shown;
          f->windows.push_back({window, std::move(shown), std::move(whole)});
        });
      },
      reinterpret_cast<LPARAM>(&found));
  found.failure.Rethrow();
  return std::move(found.windows);
}

std::wstring TitleAsWritten(std::wstring_view title) {
  using pellmora::forms::Utf8ToWide;
  using pellmora::forms::WideToUtf8;
  return Utf8ToWide(pellmora::core::TitleOnOneLine(WideToUtf8(title)));
}

bool IsNamed(const ListedWindow& listed, std::string_view name) {
  using pellmora::forms::WideToUtf8;
  for (const std::wstring* title : {&listed.title, &listed.wholeTitle}) {
    const std::string asItIs = WideToUtf8(*title);
    if (name == asItIs || name == pellmora::core::TitleOnOneLine(asItIs)) {
      return true;
    }
  }
  return false;
}
