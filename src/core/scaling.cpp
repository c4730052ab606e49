/*
 * Scales design units to pixels in integer arithmetic; ScaleRect puts each value through
 * ScaleToPpi separately.
 */
#include "core/scaling.h"

#include <cstdint>

namespace pellmora::core {

int ScaleToPpi(int designValue, int ppi) {
  const std::int64_t product = std::int64_t{designValue} * ppi;
  const std::int64_t half = kDesignPpi / 2;
  // Division truncates towards zero, so negatives are rounded by magnitude: at 144, 3 gives 480 /
  // 96 = 5 and -3 gives -5.
  const std::int64_t rounded =
      product >= 0 ? (product + half) / kDesignPpi : -((-product + half) / kDesignPpi);
  return static_cast<int>(rounded);
}

Bounds ScaleRect(const Bounds& designBounds, int ppi) {
  return {ScaleToPpi(designBounds.left, ppi), ScaleToPpi(designBounds.top, ppi),
          ScaleToPpi(designBounds.width, ppi), ScaleToPpi(designBounds.height, ppi)};
}

}  // namespace pellmora::core
