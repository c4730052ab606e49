#include <string>

#include "core/coordinate_parser.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "uMain.h"

namespace {

// How long a target may take to show that its thread handles messages before the move is
// posted to it instead of waited for.
constexpr UINT kAnswerTimeoutMs = 300;

bool IsTopLevel(HWND window) {
  return IsWindow(window) && GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

// Whether the thread that owns `window` handles messages. A hung one is given up on at once;
// a busy one is waited for at most kAnswerTimeoutMs.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &ignored) !=
         0;
}

// Puts the outer frame's top-left corner at (x, y) in screen coordinates (physical pixels),
// keeping its size. The move is posted to a target that does not answer, so that it lands once
// the target wakes up and Pellmora never waits on another program.
void MoveFrameTo(HWND target, int x, int y) {
  RECT frame{};
  if (!GetWindowRect(target, &frame)) {
    return;
  }
  if (Answers(target)) {
    MoveWindow(target, x, y, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  } else {
    SetWindowPos(target, nullptr, x, y, 0, 0,
                 SWP_ASYNCWINDOWPOS | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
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

  if (HWND target = FindListedWindow(index, title)) {
    MoveFrameTo(target, x, y);
  }
}

// The window entry `index` was listed for, as long as it still has the listed title; otherwise
// a visible top-level window whose title, read as the list reads it, is the listed one exactly.
// The window manager's own lookup ignores case and finds hidden windows too, so each of its
// matches is checked.
HWND TForm1::FindListedWindow(int index, const std::string& title) const {
  HWND listed = reinterpret_cast<HWND>(ListBoxWindows.ItemData(index));
  if (IsTopLevel(listed) && ListedTitle(listed).View() == title) {
    return listed;
  }
  for (HWND found = FindWindowExA(nullptr, nullptr, nullptr, title.c_str()); found;
       found = FindWindowExA(nullptr, found, nullptr, title.c_str())) {
    if (IsWindowVisible(found) && ListedTitle(found).View() == title) {
      return found;
    }
  }
  return nullptr;
}
