#include "core/placement.h"

#include <algorithm>
#include <climits>

namespace pellmora::core {
namespace {

// One axis: the frame runs from `start` for `length`, the area from `areaStart` to `areaEnd`.
// Computed in 64 bits: a frame far off screen must not overflow.
int FitAxis(int start, long long length, int areaStart, int areaEnd) {
  if (start < areaStart || length >= static_cast<long long>(areaEnd) - areaStart) {
    return areaStart;
  }
  if (static_cast<long long>(start) + length > areaEnd) {
    return static_cast<int>(areaEnd - length);
  }
  return start;
}

}  // namespace

ScreenPoint FitInside(const ScreenRect& frame, const ScreenRect& workArea) {
  return {FitAxis(frame.left, frame.Width(), workArea.left, workArea.right),
          FitAxis(frame.top, frame.Height(), workArea.top, workArea.bottom)};
}

ScreenRect MovedTo(const ScreenRect& frame, ScreenPoint corner) {
  const auto edge = [](int start, long long size) {
    return static_cast<int>(std::min<long long>(start + size, INT_MAX));
  };
  return {.left = corner.x,
          .top = corner.y,
          .right = edge(corner.x, frame.Width()),
          .bottom = edge(corner.y, frame.Height())};
}

}  // namespace pellmora::core
