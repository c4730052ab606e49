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

LayoutTable ScaleLayout(const LayoutTable& layout, int ppi) {
  LayoutTable scaled = layout;
  for (std::size_t index = 0; index < scaled.rows.size(); ++index) {
    DesignRect& bounds = scaled.rows[index].bounds;
    if (index > 0) {  // the form's screen position stays
      bounds.left = ScaleToPpi(bounds.left, ppi);
      bounds.top = ScaleToPpi(bounds.top, ppi);
    }
    bounds.width = ScaleToPpi(bounds.width, ppi);
    bounds.height = ScaleToPpi(bounds.height, ppi);
  }
  return scaled;
}

}  // namespace pellmora::core
