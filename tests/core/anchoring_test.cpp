/*
 * Checks how a list of edge names becomes a set of anchor bits, and how those bits decide where a
 * control goes when its parent changes size. The second test keeps the placement and the old
 * parent size fixed and varies the new size and the anchors from row to row.
 */
#include "core/anchoring.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pellmora::core {
namespace {

TEST(Anchoring, ReadsEdgeNamesAndRejectsOthers) {
  EXPECT_EQ(ParseAnchors("left,top,bottom"), kAnchorLeft | kAnchorTop | kAnchorBottom);
  EXPECT_EQ(ParseAnchors("right"), kAnchorRight);
  EXPECT_EQ(ParseAnchors(""), 0u);
  EXPECT_THROW(ParseAnchors("left,middle"), std::invalid_argument);
  // A trailing comma leaves an empty name behind it, which is an error although a wholly empty
  // text is not.
  EXPECT_THROW(ParseAnchors("left,"), std::invalid_argument);
}

TEST(Anchoring, AControlKeepsItsDistanceToTheEdgesItIsAnchoredTo) {
  // Placed at (10, 20), 100 x 50, in a parent of 400 x 300: 290 to the right edge, 230 to the
  // bottom one.
  constexpr Bounds kPlaced{.left = 10, .top = 20, .width = 100, .height = 50};
  constexpr ClientSize kBefore{.width = 400, .height = 300};
  struct Case {
    const char* what;
    unsigned anchors;
    ClientSize now;
    Bounds moved;
  };
  // Growing to 600 x 500 adds 200 on each axis: a far edge anchored alone shifts the control (left
  // 10 becomes 210), while both edges of an axis stretch it (height 50 becomes 250). With the
  // parent 200 narrower the width would be 100 - 200, so it stops at 0.
  const Case cases[] = {
      {"left, top: stays", kDefaultAnchors, {600, 500}, kPlaced},
      {"left, top, bottom: grows down",
       kAnchorLeft | kAnchorTop | kAnchorBottom,
       {600, 500},
       {10, 20, 100, 250}},
      {"left, bottom: follows the bottom",
       kAnchorLeft | kAnchorBottom,
       {600, 500},
       {10, 220, 100, 50}},
      {"right, top: follows the right", kAnchorRight | kAnchorTop, {600, 500}, {210, 20, 100, 50}},
      {"all four: grows both ways",
       kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom,
       {600, 500},
       {10, 20, 300, 250}},
      {"left, right: shrinks", kAnchorLeft | kAnchorRight, {350, 300}, {10, 20, 50, 50}},
      {"left, right: never below zero", kAnchorLeft | kAnchorRight, {200, 300}, {10, 20, 0, 50}},
      {"bottom: up past the top", kAnchorLeft | kAnchorBottom, {400, 100}, {10, -180, 100, 50}},
      {"none: stays", 0, {600, 500}, kPlaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FollowAnchors(kPlaced, kBefore, c.now, c.anchors), c.moved);
  }
}

}  // namespace
}  // namespace pellmora::core
