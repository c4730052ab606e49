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
  if (ListBoxWindows.Add(shown, reinterpret_cast<LPARAM>(window)) >= 0) {
    listedTitles_.Add(ansiTitle);
  }
}

std::string_view TForm1::EntryTitle(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < listedTitles_.Size()
             ? listedTitles_.At(static_cast<std::size_t>(index))
             : std::string_view();
}

BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM) noexcept {
  char title[TitleBufferChars] = {};
  GetWindowTextA(window, title, TitleBufferChars);
  const std::size_t length = strnlen(title, TitleBufferChars);
  // An untitled window is skipped without asking the window manager about its visibility.
  if (length == 0 || !IsWindowVisible(window)) {
    return TRUE;
  }
  try {
    Form1->AddWindowEntry(window, std::string_view(title, length));
  } catch (...) {
    // Out of memory for one entry: the list goes on with the next window.
  }
  return TRUE;
}
