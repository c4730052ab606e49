#include "core/scaling.h"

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
  for (LayoutRow& row : scaled.rows) {
    if (row.kind != ControlKind::Form) {
      row.bounds.left = ScaleToPpi(row.bounds.left, ppi);
      row.bounds.top = ScaleToPpi(row.bounds.top, ppi);
    }
    row.bounds.width = ScaleToPpi(row.bounds.width, ppi);
    row.bounds.height = ScaleToPpi(row.bounds.height, ppi);
  }
  return scaled;
}

}  // namespace pellmora::core
