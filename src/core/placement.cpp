#include "core/placement.h"

namespace pellmora::core {
namespace {

// One axis: the frame runs from `start` for `length`, the area from `areaStart` to `areaEnd`.
// Computed in 64 bits: a frame far off screen must not overflow.
int FitAxis(int start, int end, int areaStart, int areaEnd) {
  const long long length = static_cast<long long>(end) - start;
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
  return {FitAxis(frame.left, frame.right, workArea.left, workArea.right),
          FitAxis(frame.top, frame.bottom, workArea.top, workArea.bottom)};
}

}  // namespace pellmora::core
