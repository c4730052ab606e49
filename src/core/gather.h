#pragma once

// Bringing back a lost window: one whose outer frame overlaps no monitor's work area, so that no
// part of it can be reached with the mouse.

#include <optional>
#include <span>

#include "core/placement.h"

namespace pellmora::core {

// Whether `frame` overlaps none of `workAreas`, not even partly: no part of it can be reached.
bool IsLost(const ScreenRect& frame, std::span<const ScreenRect> workAreas);

// Where the top-left corner of `frame` goes when the frame overlaps none of `workAreas`: inside
// the work area nearest to it (the shortest distance between the two rectangles; the first of
// equally near ones), placed by FitInside, its size kept. Nothing when the frame overlaps a
// work area, even partly, when there is no work area to bring it to, or when the frame is
// already where it would go (one of no size on a work area's edge).
std::optional<ScreenPoint> GatheredPosition(const ScreenRect& frame,
                                            std::span<const ScreenRect> workAreas);

}  // namespace pellmora::core
