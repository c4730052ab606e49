#pragma once

// Keeping a window on its screen: where its outer frame goes so that it lies inside a work area.

namespace pellmora::core {

struct ScreenPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A rectangle in screen coordinates (physical pixels), by its edges as the window manager gives
// them; right and bottom are exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // In 64 bits: the edges may lie anywhere in the 32-bit range.
  long long Width() const { return static_cast<long long>(right) - left; }
  long long Height() const { return static_cast<long long>(bottom) - top; }

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The top-left corner for `frame` inside `workArea`, its size kept. On each axis the frame keeps
// its own position where it fits and is shifted just enough where it does not; a frame larger
// than the work area starts at the work area's left or top edge, so that its caption stays
// within reach.
ScreenPoint FitInside(const ScreenRect& frame, const ScreenRect& workArea);

}  // namespace pellmora::core
