#pragma once

// The keyboard of a form as a dialog's: Tab and Shift+Tab along the tab order, a focused button
// pressed by Space or by the release of Enter, Esc and Enter doing nothing elsewhere, and the
// focus given back to its control when the form is active again.

#include <span>

#include "forms/form_control.h"
#include "forms/win32.h"

namespace pellmora::forms {

class DialogKeys {
 public:
  // Handles `msg`, a message bound for `form` or one of its `controls`; true when it was
  // handled here and must not be dispatched.
  bool Translate(HWND form, std::span<const FormControl> controls, MSG& msg);

  // The form is being deactivated: remembers its control that has the focus.
  void RememberFocus(std::span<const FormControl> controls);
  // The form got the focus: hands it to the control that had it last, or the first tab stop.
  void RestoreFocus(HWND form, std::span<const FormControl> controls) const;

 private:
  HWND enterPressedOn_ = nullptr;  // the control that had the focus when Enter went down
  HWND savedFocus_ = nullptr;
};

}  // namespace pellmora::forms
