#include "uMain.h"
#include "window_title.h"

void TForm1::RefreshWindowList() {
  pellmora::forms::ListBox::UpdateScope repaintOnce(ListBoxWindows);
  ListBoxWindows.Clear();
  entryTitles_.Clear();
  EnumWindows(EnumWindowsCallback, reinterpret_cast<LPARAM>(this));
}

void TForm1::AddWindowEntry(HWND window, std::string_view ansiTitle, const wchar_t* shownTitle) {
  // The title is kept first: when that fails nothing is listed, and when listing fails the
  // title goes again, so that entry, handle and title always belong together.
  entryTitles_.Add(ansiTitle);
  if (ListBoxWindows.Add(shownTitle, reinterpret_cast<LPARAM>(window)) < 0) {
    entryTitles_.RemoveLast();
  }
}

std::string_view TForm1::EntryTitle(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < entryTitles_.Size()
             ? entryTitles_.At(static_cast<std::size_t>(index))
             : std::string_view();
}

BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM form) noexcept {
  if (const std::optional<WindowTitle> title = ListableTitle(window)) {
    try {
      reinterpret_cast<TForm1*>(form)->AddWindowEntry(window, title->View(), title->ShownCStr());
    } catch (...) {
      // Out of memory for one entry: the list goes on with the next window.
    }
  }
  return TRUE;
}
