/*
 * Turns anchor names into a set of bits and works out a control's new place from them. Each axis
 * is solved by itself with the same arithmetic, from the distance the control had to the parent's
 * far edge when it was placed.
 */
#include "core/anchoring.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace pellmora::core {
namespace {

constexpr std::array<std::pair<std::string_view, AnchorEdge>, 4> kAnchorNames{{
    {"left", kAnchorLeft},
    {"top", kAnchorTop},
    {"right", kAnchorRight},
    {"bottom", kAnchorBottom},
}};

// One axis: the control runs from `start` for `length`; `margin` is its distance to the far edge
// of the parent when it was placed.
void FollowAxis(int& start, int& length, int margin, int parentNow, bool nearEdge, bool farEdge) {
  // Without the far edge the near one decides nothing: the control stays put either way.
  if (!farEdge) {
    return;
  }
  if (nearEdge) {
    // Placed at 10 with length 80 in a parent of 100, the margin is 10; at 150 the length becomes
    // 150 - 10 - 10 = 130.
    length = std::max(0, parentNow - margin - start);
  } else {
    // With the same numbers the start becomes 150 - 10 - 80 = 60.
    start = parentNow - margin - length;
  }
}

}  // namespace

unsigned ParseAnchors(std::string_view names) {
  unsigned anchors = 0;
  if (names.empty()) {
    return anchors;
  }
  for (;;) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    auto found =
        std::ranges::find(kAnchorNames, name, &std::pair<std::string_view, AnchorEdge>::first);
    if (found == kAnchorNames.end()) {
      throw std::invalid_argument("unknown anchor '" + std::string(name) + "'");
    }
    anchors |= found->second;
    if (comma == std::string_view::npos) {
      return anchors;
    }
    // After a trailing comma an empty name is left, which is looked up and throws.
    names.remove_prefix(comma + 1);
  }
}

Bounds FollowAnchors(const Bounds& placed, ClientSize before, ClientSize now, unsigned anchors) {
  Bounds moved = placed;
  FollowAxis(moved.left, moved.width, before.width - (placed.left + placed.width), now.width,
             (anchors & kAnchorLeft) != 0, (anchors & kAnchorRight) != 0);
  FollowAxis(moved.top, moved.height, before.height - (placed.top + placed.height), now.height,
             (anchors & kAnchorTop) != 0, (anchors & kAnchorBottom) != 0);
  return moved;
}

}  // namespace pellmora::core
