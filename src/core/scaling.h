#pragma once

// Scaling of design units (pixels at 96 pixels per inch) to the screen's pixels per inch.

#include "core/geometry.h"

namespace pellmora::core {

inline constexpr int kDesignPpi = 96;

// value * ppi / 96, rounded to the nearest pixel, halves away from zero.
int ScaleToPpi(int designValue, int ppi);

// A control's rectangle in design units as it stands on a screen of `ppi`, in that screen's
// pixels: position and size scaled.
Bounds ScaleRect(const Bounds& designBounds, int ppi);

}  // namespace pellmora::core
