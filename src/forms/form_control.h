#pragma once

// A control of a form together with what its layout row says about it: the one record the
// form's parts (building, geometry, keys) share.

#include <algorithm>
#include <span>

#include "core/anchoring.h"
#include "core/layout_binding.h"
#include "forms/controls.h"

namespace pellmora::forms {

struct FormControl {
  Control& control;
  core::BoundControl layout;  // its parent and the control it names are indices of FormControls
  // Where it was put and how large its parent's client area was then, in the screen's pixels,
  // for its anchors.
  core::Bounds placed;
  core::ClientSize parentAtPlacement;
};

// The control of `controls` whose window is `window`, or null.
inline Control* FindControl(std::span<const FormControl> controls, HWND window) {
  if (!window) {
    return nullptr;
  }
  const auto found = std::ranges::find_if(
      controls, [window](const FormControl& c) { return c.control.Handle() == window; });
  return found == controls.end() ? nullptr : &found->control;
}

}  // namespace pellmora::forms
