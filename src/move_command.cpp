#include <string>

#include "core/coordinate_parser.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "uMain.h"

namespace {

bool IsTopLevel(HWND window) {
  return IsWindow(window) && GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

}  // namespace

void TForm1::ButtonMoveWindowClick(pellmora::forms::Component&) {
  MoveSelectedWindow();
}

void TForm1::MoveSelectedWindow() {
  const int index = ListBoxWindows.SelectedIndex();
  if (index < 0 || EntryTitle(index).empty()) {
    pellmora::forms::ShowMessage(L"Please select a window");
    return;
  }
  const std::string title(EntryTitle(index));

  int x = 0;
  int y = 0;
  try {
    x = pellmora::core::ParseCoordinate(pellmora::forms::WideToUtf8(edtLeft.Text()));
    y = pellmora::core::ParseCoordinate(pellmora::forms::WideToUtf8(edtTop.Text()));
  } catch (...) {
    pellmora::forms::ShowMessage(L"Please enter numbers only");
    return;
  }

  HWND target = FindListedWindow(index, title);
  RECT frame{};
  if (!target || !GetWindowRect(target, &frame)) {
    return;
  }
  MoveWindow(target, x, y, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

// The window entry `index` was listed for, as long as it still has the listed title; otherwise
// whichever top-level window has that whole title now, if any.
HWND TForm1::FindListedWindow(int index, const std::string& title) const {
  HWND listed = reinterpret_cast<HWND>(ListBoxWindows.ItemData(index));
  if (IsTopLevel(listed) && ListedTitle(listed).View() == title) {
    return listed;
  }
  return FindWindowA(nullptr, title.c_str());
}
