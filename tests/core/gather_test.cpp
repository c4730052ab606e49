/*
 * Checks where GatheredPosition moves a window frame that lies outside all work areas, and that it
 * leaves other frames alone. The result is a new top left corner, or no value when the frame
 * should stay. Each row pairs a frame with one of four monitor layouts declared at the top of the
 * test.
 */
#include "core/gather.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pellmora::core {
namespace {

TEST(GatheredPosition, BringsALostFrameJustInsideTheNearestWorkAreaAndLeavesTheRest) {
  // A primary monitor with its task bar, and one to its left and above, 1920 by 1200.
  constexpr ScreenRect kPrimary{.left = 0, .top = 0, .right = 1920, .bottom = 1040};
  constexpr ScreenRect kLeftAbove{.left = -1920, .top = -600, .right = 0, .bottom = 600};
  // Two monitors with a gap between them, as a layout with an unplugged middle one leaves.
  constexpr ScreenRect kLeft{.left = 0, .top = 0, .right = 1000, .bottom = 800};
  constexpr ScreenRect kRight{.left = 3000, .top = 0, .right = 4000, .bottom = 800};
  const std::vector<ScreenRect> one{kPrimary};
  const std::vector<ScreenRect> negative{kPrimary, kLeftAbove};
  const std::vector<ScreenRect> gap{kLeft, kRight};
  const std::vector<ScreenRect> none;
  const std::optional<ScreenPoint> kStays;

  struct Case {
    const char* what;
    ScreenRect frame;
    // A reference to one of the vectors above, which outlive the table.
    const std::vector<ScreenRect>& workAreas;
    std::optional<ScreenPoint> placed;
  };
  // Right and bottom edges are exclusive: a frame starting at 1920 is off screen, one at 1919 is
  // not. A lost frame keeps its size and moves just far enough: 400 wide, it lands at 1920 - 400 =
  // 1520. In "below it, nearer the primary" the primary is 100 away sideways and 60 down, the
  // other monitor 500 down, so the primary wins. On a tie the first area in the list is taken, and
  // a frame too large to fit goes to the area's top left corner.
  const Case cases[] = {
      {"on screen", {100, 100, 500, 400}, one, kStays},
      {"partly on screen", {1800, 900, 2400, 1300}, one, kStays},
      {"one pixel on screen", {1919, 1039, 2300, 1300}, one, kStays},
      {"off to the right", {2500, 100, 2900, 400}, one, ScreenPoint{1520, 100}},
      {"touching the right edge", {1920, 100, 2320, 400}, one, ScreenPoint{1520, 100}},
      {"off to the left", {-900, 200, -500, 500}, one, ScreenPoint{0, 200}},
      {"above", {300, -700, 700, -400}, one, ScreenPoint{300, 0}},
      {"below, under the task bar", {300, 1050, 700, 1350}, one, ScreenPoint{300, 740}},
      {"off at a corner", {-5000, -5000, -4600, -4700}, one, ScreenPoint{0, 0}},
      {"larger than the area", {2000, -100, 4500, 1600}, one, ScreenPoint{0, 0}},
      {"far off", {2000000000, 2000000000, 2000000400, 2000000300}, one, ScreenPoint{1520, 740}},
      {"no work areas", {2500, 100, 2900, 400}, none, kStays},
      {"no size, on the area's corner", {0, 0, 0, 0}, one, kStays},
      {"in the gap, nearer the left", {1200, 100, 1600, 400}, gap, ScreenPoint{600, 100}},
      {"in the gap, nearer the right", {2400, 100, 2800, 400}, gap, ScreenPoint{3000, 100}},
      {"in the gap, in the middle: the first", {1800, 100, 2200, 400}, gap, ScreenPoint{600, 100}},
      {"below the gap: by both axes", {1100, 1000, 1300, 1100}, gap, ScreenPoint{800, 700}},
      {"on the negative monitor", {-1000, -500, -600, -200}, negative, kStays},
      {"left of the negative one", {-3000, -500, -2600, -200}, negative, ScreenPoint{-1920, -500}},
      {"above, nearer the negative", {-900, -1000, -500, -700}, negative, ScreenPoint{-900, -600}},
      {"below the negative, nearer it", {-700, 700, -300, 900}, negative, ScreenPoint{-700, 400}},
      {"below it, nearer the primary", {-500, 1100, -100, 1200}, negative, ScreenPoint{0, 940}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GatheredPosition(c.frame, c.workAreas), c.placed);
  }
}

}  // namespace
}  // namespace pellmora::core
