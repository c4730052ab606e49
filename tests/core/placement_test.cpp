/*
 * Checks FitInside, which takes a window's frame and a work area and returns the top left corner
 * where the frame should go. The cases cover frames that fit, stick out on one or more sides, or
 * are larger than the area, on areas with zero and negative origins.
 */
#include "core/placement.h"

#include <gtest/gtest.h>

namespace pellmora::core {
namespace {

// Each axis is settled by itself: a frame past the right or bottom is moved back by the excess,
// then held at the area's left or top. The second step has to win, or a frame that is too large
// would lose its top left corner.
TEST(Placement, ShiftsAFrameJustEnoughToFitItsWorkAreaAndNeverPastItsTopLeft) {
  constexpr ScreenRect kFullHd{.left = 0, .top = 0, .right = 1920, .bottom = 1080};
  constexpr ScreenRect kUnderTaskBar{.left = 0, .top = 0, .right = 1920, .bottom = 1040};
  // A second monitor left of and above the primary one.
  constexpr ScreenRect kLeftMonitor{.left = -1280, .top = -200, .right = 0, .bottom = 824};
  struct Case {
    const char* what;
    ScreenRect frame;
    ScreenRect workArea;
    ScreenPoint placed;
  };
  // At 192 ppi the frame is 1448 by 836, so it goes to 1920 - 1448 = 472 and 1080 - 836 = 244. The
  // one 2100 wide would go to 1920 - 2100 = -180 and is held at 0. On the left monitor, a width of
  // 700 against the right edge 0 gives -700.
  const Case cases[] = {
      {"fits: stays", {590, 404, 1322, 836}, kFullHd, {590, 404}},
      {"fits exactly: stays", {0, 0, 1920, 1080}, kFullHd, {0, 0}},
      {"144 ppi fits", {590, 404, 1680, 1037}, kFullHd, {590, 404}},
      {"192 ppi: left and up", {590, 404, 2038, 1240}, kFullHd, {472, 244}},
      {"under the task bar: up only", {590, 404, 1322, 1060}, kUnderTaskBar, {590, 384}},
      {"past the right edge only", {1800, 10, 2100, 300}, kFullHd, {1620, 10}},
      {"past the left and top edges", {-50, -30, 250, 170}, kFullHd, {0, 0}},
      {"wider than the area: at its left", {590, 100, 2690, 400}, kFullHd, {0, 100}},
      {"taller than the area: at its top", {100, 404, 400, 1604}, kUnderTaskBar, {100, 0}},
      {"larger both ways", {-100, -100, 2100, 1300}, kFullHd, {0, 0}},
      {"negative origin: fits", {-1000, 0, -300, 500}, kLeftMonitor, {-1000, 0}},
      {"negative origin: past its right", {-500, 0, 200, 500}, kLeftMonitor, {-700, 0}},
      {"negative origin: past its top", {-1000, -300, -300, 200}, kLeftMonitor, {-1000, -200}},
      {"negative origin: too large", {-1200, -100, 100, 1000}, kLeftMonitor, {-1280, -200}},
      {"far off screen", {2000000000, 2000000000, 2000000300, 2000000200}, kFullHd, {1620, 880}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Just the corner is compared: the size is not part of the result.
    EXPECT_EQ(FitInside(c.frame, c.workArea), c.placed);
  }
}

}  // namespace
}  // namespace pellmora::core
