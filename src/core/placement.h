#pragma once

// Keeping a window on its screen: where its outer frame goes so that it lies inside a work area.

#include "core/geometry.h"

namespace pellmora::core {

// The top-left corner for `frame` inside `workArea`, its size kept. On each axis the frame keeps
// its own position where it fits and is shifted just enough where it does not; a frame larger
// than the work area starts at the work area's left or top edge, so that its caption stays
// within reach.
ScreenPoint FitInside(const ScreenRect& frame, const ScreenRect& workArea);

// `frame` moved so that its top-left corner is `corner`, its size kept as far as the screen's
// coordinates reach: a right or bottom edge past the int range stops at its end.
ScreenRect MovedTo(const ScreenRect& frame, ScreenPoint corner);

}  // namespace pellmora::core
