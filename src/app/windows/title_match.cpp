/*
 * Matches names against listed titles, exact whole titles first, and finds a listed entry's window
 * again by handle and thread, then by title.
 */
#include "windows/title_match.h"

#include <algorithm>
#include <vector>

#include "core/title_line.h"
#include "forms/text.h"

std::wstring TitleAsWritten(std::wstring_view title) {
  using pellmora::forms::Utf8ToWide;
  using pellmora::forms::WideToUtf8;
  return Utf8ToWide(pellmora::core::TitleOnOneLine(WideToUtf8(title)));
}

const ListedWindow* FindWholeTitle(std::span<const ListedWindow> listed, std::wstring_view title) {
  const auto found = std::ranges::find(listed, title, &ListedWindow::wholeTitle);
  return found == listed.end() ? nullptr : &*found;
}

const ListedWindow* FindTitled(std::span<const ListedWindow> listed, std::wstring_view name) {
  if (const ListedWindow* whole = FindWholeTitle(listed, name)) {
    return whole;
  }
  // The shown title is compared as it is first, so the round trip through UTF-8 is made only for
  // entries it does not match.
  const auto found = std::ranges::find_if(listed, [&](const ListedWindow& window) {
    const std::wstring_view shown = window.ShownTitle();
    return name == shown || name == TitleAsWritten(shown) ||
           name == TitleAsWritten(window.wholeTitle);
  });
  return found == listed.end() ? nullptr : &*found;
}

namespace {

// A handle given anew to a child window fails here, since its parent is not the desktop.
bool IsTopLevel(HWND window) {
  return IsWindow(window) && GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

}  // namespace

HWND FindListedWindow(const ListedWindow& entry) {
  if (IsTopLevel(entry.window) && GetWindowThreadProcessId(entry.window, nullptr) == entry.thread) {
    return entry.window;
  }
  const std::vector<ListedWindow> listed = ListedWindows();
  // Points into `listed`, so the handle is copied out before the vector goes.
  const ListedWindow* same = FindWholeTitle(listed, entry.wholeTitle);
  return same ? same->window : nullptr;
}
