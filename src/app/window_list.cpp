#include "uMain.h"
#include "window_title.h"

void TForm1::RefreshWindowList() {
  pellmora::forms::ListBox::UpdateScope repaintOnce(ListBoxWindows);
  ListBoxWindows.Clear();
  entries_.Clear();
  EnumWindows(EnumWindowsCallback, reinterpret_cast<LPARAM>(this));
}

void TForm1::AddWindowEntry(HWND window, const WindowTitle& title) {
  const ListedWindowId id{.window = window,
                          .thread = GetWindowThreadProcessId(window, nullptr),
                          .faithfulTitle = title.AnsiIsFaithful()};
  // The entry is kept first: when that fails nothing is listed, and when listing fails the
  // entry goes again, so that what the list shows and what it keeps always belong together.
  entries_.Add(id, title.View());
  if (ListBoxWindows.Add(title.ShownCStr(), reinterpret_cast<LPARAM>(window)) < 0) {
    entries_.RemoveLast();
  }
}

std::string_view TForm1::EntryTitle(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < entries_.Size()
             ? entries_.TitleAt(static_cast<std::size_t>(index))
             : std::string_view();
}

BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM form) noexcept {
  if (const std::optional<WindowTitle> title = ListableTitle(window)) {
    try {
      reinterpret_cast<TForm1*>(form)->AddWindowEntry(window, *title);
    } catch (...) {
      // Out of memory for one entry: the list goes on with the next window.
    }
  }
  return TRUE;
}
