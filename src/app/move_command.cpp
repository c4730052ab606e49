#include <string>

#include "forms/message_box.h"
#include "forms/text.h"
#include "move_operation.h"
#include "uMain.h"
#include "window_title.h"

namespace {

bool IsTopLevel(HWND window) {
  return IsWindow(window) && GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

// Clears a flag on every way out of a scope.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TForm1::ButtonMoveWindowClick(pellmora::forms::Component&) {
  MoveSelectedWindow();
}

void TForm1::MoveSelectedWindow() {
  // While a move waits for its target, other programs' messages are answered; one of them may
  // press the button again.
  if (moving_) {
    return;
  }
  const int index = ListBoxWindows.SelectedIndex();
  if (index < 0 || EntryTitle(index).empty()) {
    pellmora::forms::ShowMessage(L"Please select a window");
    return;
  }
  // Read first: a refresh may come in while the move waits.
  const std::wstring entryText = ListBoxWindows.ItemText(index);
  const MoveResult result = [&] {
    const Raised movingNow(moving_);
    return MoveWindowTo(pellmora::forms::WideToUtf8(edtLeft.Text()),
                        pellmora::forms::WideToUtf8(edtTop.Text()),
                        [&] { return FindListedWindow(index); });
  }();
  if (const std::wstring text = TextOf(result, entryText, Audience::kWindow); !text.empty()) {
    pellmora::forms::ShowMessage(text);
  }
}

// The window entry `index` was listed for, whatever its title is now, as long as it is still a
// top-level window of the same thread (a handle may be given to a new window once the old one
// is gone). Once it is gone, a visible top-level window whose title is the listed one exactly,
// if the listed bytes were the whole real title.
HWND TForm1::FindListedWindow(int index) const {
  const ListedWindowId& listed = entries_.WindowAt(static_cast<std::size_t>(index));
  if (IsTopLevel(listed.window) &&
      GetWindowThreadProcessId(listed.window, nullptr) == listed.thread) {
    return listed.window;
  }
  return listed.faithfulTitle ? FindWindowTitled(EntryTitle(index)) : nullptr;
}
