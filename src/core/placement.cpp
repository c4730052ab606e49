#include "core/placement.h"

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

}  // namespace pellmora::core
