/*
 * Checks integer scaling from a design at 96 pixels per inch, for single values and for
 * rectangles, whose four numbers are each scaled and rounded alone.
 */
#include "core/scaling.h"

#include <gtest/gtest.h>

namespace pellmora::core {
namespace {

TEST(Scaling, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
  struct Case {
    int value;
    int ppi;
    int scaled;
  };
  // Negative halves mirror positive ones: -23 at 144 is -34.5 and gives -35, where adding a half
  // and rounding down would give -34.
  const Case cases[] = {
      {716, 96, 716},  {716, 144, 1074}, {416, 144, 624},         {393, 144, 590},  // 589.5
      {23, 144, 35},                                                                // 34.5
      {-23, 144, -35}, {15, 120, 19},                                               // 18.75
      {0, 144, 0},     {9, 192, 18},     {2147483, 192, 4294966},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " at " << c.ppi);
    EXPECT_EQ(ScaleToPpi(c.value, c.ppi), c.scaled);
  }
}

TEST(Scaling, ScalesPositionAndSizeOfARectangle) {
  struct Case {
    Bounds design;
    int ppi;
    Bounds scaled;
  };
  // The size does not come from rounded edges: 439 + 263 = 702 scales to 1053, and 1053 - 659
  // would give 394, not 395.
  const Case cases[] = {
      {{439, 23, 263, 201}, 144, {659, 35, 395, 302}},  // 658.5, 34.5, 394.5, 301.5
      {{18, 37, 80, 23}, 144, {27, 56, 120, 35}},       // 55.5, 34.5
      {{439, 23, 263, 201}, 96, {439, 23, 263, 201}},
      {{-10, -3, 0, 1}, 192, {-20, -6, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.design.left << ", " << c.design.top << " at " << c.ppi);
    EXPECT_EQ(ScaleRect(c.design, c.ppi), c.scaled);
  }
}

}  // namespace
}  // namespace pellmora::core
