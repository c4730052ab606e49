#pragma once

// Building the windows of a form's controls: each under its parent with the form's font, then
// put in the window order that Tab and screen readers follow.

#include <span>

#include "forms/form_control.h"
#include "forms/win32.h"

namespace pellmora::forms {

class ControlWindows {
 public:
  // Creates the controls' windows in creation order, under `form` or the control their layout
  // names as parent. Throws SystemCallError naming the row of a window the system refused; the
  // windows made so far go with the form's.
  static void Create(std::span<const FormControl> controls, HWND form, HFONT font);

  // Tab goes along the window order of each parent, so the controls with a tab order are put
  // first, in that order, and the others follow in creation order. A label goes right before
  // the control it names: that is where the system looks for the name of an edit or a list.
  static void ApplyWindowOrder(std::span<const FormControl> controls);

  // The form's window is gone, and with it every control's.
  static void Forget(std::span<const FormControl> controls);
};

}  // namespace pellmora::forms
