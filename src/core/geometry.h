#pragma once

// Sizes and rectangles by their corner and size, in whole pixels.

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

}  // namespace pellmora::core
