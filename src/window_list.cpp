#include <cstring>

#include "uMain.h"

void TForm1::RefreshWindowList() {
  pellmora::forms::ListBox::UpdateScope repaintOnce(ListBoxWindows);
  ListBoxWindows.Clear();
  listedTitles_.Clear();
  EnumWindows(EnumWindowsCallback, 0);
}

void TForm1::AddWindowEntry(HWND window, std::string_view ansiTitle) {
  wchar_t shown[TitleBufferChars];
  const int length = MultiByteToWideChar(
      CP_ACP, 0, ansiTitle.data(), static_cast<int>(ansiTitle.size()), shown, TitleBufferChars - 1);
  shown[length] = L'\0';
  // The title is kept first: when that fails nothing is listed, and when listing fails the
  // title goes again, so that entry, handle and title always belong together.
  listedTitles_.Add(ansiTitle);
  if (ListBoxWindows.Add(shown, reinterpret_cast<LPARAM>(window)) < 0) {
    listedTitles_.RemoveLast();
  }
}

std::string_view TForm1::EntryTitle(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < listedTitles_.Size()
             ? listedTitles_.At(static_cast<std::size_t>(index))
             : std::string_view();
}

ListedTitle::ListedTitle(HWND window) {
  GetWindowTextA(window, text_, TitleBufferChars);
  length_ = strnlen(text_, TitleBufferChars);
}

BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM) noexcept {
  const ListedTitle title(window);
  // An untitled window is skipped without asking the window manager about its visibility.
  if (title.View().empty() || !IsWindowVisible(window)) {
    return TRUE;
  }
  try {
    Form1->AddWindowEntry(window, title.View());
  } catch (...) {
    // Out of memory for one entry: the list goes on with the next window.
  }
  return TRUE;
}
