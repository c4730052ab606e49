#include "core/scaling.h"

#include <cstddef>
#include <cstdint>

namespace pellmora::core {

int ScaleToPpi(int designValue, int ppi) {
  const std::int64_t product = std::int64_t{designValue} * ppi;
  const std::int64_t half = kDesignPpi / 2;
  const std::int64_t rounded =
      product >= 0 ? (product + half) / kDesignPpi : -((-product + half) / kDesignPpi);
  return static_cast<int>(rounded);
}

Bounds ScaleRect(const Bounds& designBounds, int ppi) {
  return {ScaleToPpi(designBounds.left, ppi), ScaleToPpi(designBounds.top, ppi),
          ScaleToPpi(designBounds.width, ppi), ScaleToPpi(designBounds.height, ppi)};
}

LayoutTable ScaleLayout(const LayoutTable& layout, int ppi) {
  LayoutTable scaled = layout;
  for (std::size_t index = 0; index < scaled.rows.size(); ++index) {
    // The form's screen position stays.
    Bounds& bounds = scaled.rows[index].bounds;
    const Bounds all = ScaleRect(bounds, ppi);
    bounds = index > 0 ? all : Bounds{bounds.left, bounds.top, all.width, all.height};
  }
  return scaled;
}

}  // namespace pellmora::core
