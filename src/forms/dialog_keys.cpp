#include "forms/dialog_keys.h"

#include <utility>

namespace pellmora::forms {

bool DialogKeys::Translate(HWND form, std::span<const FormControl> controls, MSG& msg) {
  const bool isKey = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
  if (isKey && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
    Control* focused = FindControl(controls, GetFocus());
    if (msg.wParam == VK_RETURN) {
      // Only a release whose press this form saw on the same control: the Enter that puts a
      // message box away goes down there and comes up here.
      if (msg.message == WM_KEYDOWN) {
        enterPressedOn_ = focused ? focused->Handle() : nullptr;
      } else if (focused && std::exchange(enterPressedOn_, nullptr) == focused->Handle()) {
        focused->Press();
      }
    }
    return true;
  }
  return IsDialogMessageW(form, &msg) != FALSE;
}

void DialogKeys::RememberFocus(std::span<const FormControl> controls) {
  HWND focus = GetFocus();
  if (FindControl(controls, focus)) {
    savedFocus_ = focus;
  }
}

void DialogKeys::RestoreFocus(HWND form, std::span<const FormControl> controls) const {
  HWND target = FindControl(controls, savedFocus_) && IsWindowEnabled(savedFocus_)
                    ? savedFocus_
                    : GetNextDlgTabItem(form, nullptr, FALSE);
  if (target) {
    SetFocus(target);
  }
}

}  // namespace pellmora::forms
