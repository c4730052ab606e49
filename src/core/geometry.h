#pragma once

// Points, sizes and rectangles in whole pixels: on the screen by their edges, in a layout by their
// corner and size.

namespace pellmora::core {

// The size of a window's client area.
struct ClientSize {
  int width = 0;
  int height = 0;
};

// A rectangle by its top-left corner and its size. Which pixels each use says: a layout's
// rectangles are in design units (pixels at 96 pixels per inch), a control placed on a screen is
// in that screen's pixels.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// A point in screen coordinates (physical pixels).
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

}  // namespace pellmora::core
