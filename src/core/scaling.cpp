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

DesignRect ScaleRect(const DesignRect& bounds, int ppi) {
  return {ScaleToPpi(bounds.left, ppi), ScaleToPpi(bounds.top, ppi), ScaleToPpi(bounds.width, ppi),
          ScaleToPpi(bounds.height, ppi)};
}

LayoutTable ScaleLayout(const LayoutTable& layout, int ppi) {
  LayoutTable scaled = layout;
  for (std::size_t index = 0; index < scaled.rows.size(); ++index) {
    // The form's screen position stays.
    DesignRect& bounds = scaled.rows[index].bounds;
    const DesignRect all = ScaleRect(bounds, ppi);
    bounds = index > 0 ? all : DesignRect{bounds.left, bounds.top, all.width, all.height};
  }
  return scaled;
}

}  // namespace pellmora::core
