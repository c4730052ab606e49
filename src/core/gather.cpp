#include "core/gather.h"

#include <algorithm>

namespace pellmora::core {
namespace {

// Right and bottom are exclusive: rectangles that only touch do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two spans on one axis; zero where they overlap or touch.
long long Gap(int start, int end, int otherStart, int otherEnd) {
  return std::max(
      {0LL, static_cast<long long>(otherStart) - end, static_cast<long long>(start) - otherEnd});
}

// Squared, in floating point: each gap may be near 2^32, and squares of that overflow 64 bits.
// Rounding could only confuse distances between rectangles millions of pixels apart.
double SquaredDistance(const ScreenRect& a, const ScreenRect& b) {
  const auto dx = static_cast<double>(Gap(a.left, a.right, b.left, b.right));
  const auto dy = static_cast<double>(Gap(a.top, a.bottom, b.top, b.bottom));
  return dx * dx + dy * dy;
}

}  // namespace

bool IsLost(const ScreenRect& frame, std::span<const ScreenRect> workAreas) {
  return std::ranges::none_of(workAreas,
                              [&](const ScreenRect& area) { return Overlap(frame, area); });
}

std::optional<ScreenPoint> GatheredPosition(const ScreenRect& frame,
                                            std::span<const ScreenRect> workAreas) {
  if (workAreas.empty() || !IsLost(frame, workAreas)) {
    return std::nullopt;
  }
  // min_element keeps the first of equal ones.
  const auto nearest = std::ranges::min_element(
      workAreas, {}, [&](const ScreenRect& area) { return SquaredDistance(frame, area); });
  const ScreenPoint fitted = FitInside(frame, *nearest);
  // A frame of no size on a work area's edge overlaps nothing and yet is where it would go.
  if (fitted == ScreenPoint{frame.left, frame.top}) {
    return std::nullopt;
  }
  return fitted;
}

}  // namespace pellmora::core
