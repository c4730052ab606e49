#pragma once

// Anchors: the edges of its parent that a control keeps its distance to when the parent is
// resized.

#include <string_view>

#include "core/geometry.h"

namespace pellmora::core {

enum AnchorEdge : unsigned {
  kAnchorLeft = 1u << 0,
  kAnchorTop = 1u << 1,
  kAnchorRight = 1u << 2,
  kAnchorBottom = 1u << 3,
};
inline constexpr unsigned kDefaultAnchors = kAnchorLeft | kAnchorTop;

// Reads "left,top,bottom" and the like; throws std::invalid_argument for an unknown edge.
unsigned ParseAnchors(std::string_view names);

// Where a control that was `placed` in its parent's client area while that area was `before`
// goes when the area becomes `now`, all in the screen's pixels. Anchored to both edges of an axis
// it stretches (never below zero); to the far edge alone it moves along; otherwise it stays.
Bounds FollowAnchors(const Bounds& placed, ClientSize before, ClientSize now, unsigned anchors);

}  // namespace pellmora::core
