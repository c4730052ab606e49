#pragma once

// Keeping a window on its screen: where its outer frame goes so that it lies inside a work area.

namespace pellmora::core {

// A rectangle in screen coordinates (physical pixels); right and bottom are exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The top-left corner for `frame` inside `workArea`, its size kept. On each axis the frame keeps
// its own position where it fits and is shifted just enough where it does not; a frame larger
// than the work area starts at the work area's left or top edge, so that its caption stays
// within reach.
ScreenPoint FitInside(const ScreenRect& frame, const ScreenRect& workArea);

}  // namespace pellmora::core
