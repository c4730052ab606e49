#pragma once

// Where a form and its controls go: the font for the pixel density, the layout's rectangles
// scaled to it, the window kept on its monitor, and the anchored controls following their
// parent's edges.

#include <span>

#include "core/layout_table.h"
#include "forms/form_control.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace pellmora::forms {

// The pixels per inch the system reports for the screen.
int ScreenPpi();

class FormGeometry {
 public:
  // The system's message font at `ppi`, made when the density changes. It lives until the next
  // density or the end of this object: the controls' windows must be gone by then.
  HFONT FontFor(int ppi);

  // Gives `form` the client size of `formBounds` and each control its rectangle, scaled from
  // design units to `ppi`, and the font for `ppi`. The form's screen position stays.
  void Place(HWND form, const core::Bounds& formBounds, std::span<const FormControl> controls,
             int ppi);

  // The stored position is kept where the window fits on its monitor's work area; a window
  // scaled up for a dense screen is shifted just enough to fit, never shrunk.
  static void KeepOnScreen(HWND form);

  // Notes where each control is now, for its anchors.
  static void RecordAnchors(std::span<FormControl> controls);
  // Controls anchored to the right or bottom keep their distance to that edge of their parent.
  static void FollowAnchors(std::span<const FormControl> controls);

 private:
  UniqueFont font_;
  int fontPpi_ = 0;
};

}  // namespace pellmora::forms
