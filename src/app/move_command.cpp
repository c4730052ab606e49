#include <string>

#include "core/coordinate_parser.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "uMain.h"
#include "window_move.h"
#include "window_title.h"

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
  } catch (const pellmora::core::CoordinateError&) {
    pellmora::forms::ShowMessage(L"Please enter numbers only");
    return;
  }

  if (HWND target = FindListedWindow(index, title)) {
    MoveFrameTo(target, x, y);
  }
}

// The window entry `index` was listed for, as long as it still has the listed title; otherwise
// a visible top-level window whose title is the listed one exactly.
HWND TForm1::FindListedWindow(int index, const std::string& title) const {
  HWND listed = reinterpret_cast<HWND>(ListBoxWindows.ItemData(index));
  if (IsTopLevel(listed) && WindowTitle(listed).View() == title) {
    return listed;
  }
  return FindWindowTitled(title);
}
