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

TEST(Scaling, ScalesEveryControlButNotTheFormsScreenPosition) {
  const LayoutTable design = ParseLayout(
      "form F left=590 top=404 width=716 height=393\n"
      "groupbox G parent=F left=439 top=23 width=263 height=201\n"
      "edit E parent=G left=18 top=37 width=80 height=23\n");
  const LayoutTable scaled = ScaleLayout(design, 144);
  EXPECT_EQ(scaled.rows[0].bounds, (Bounds{590, 404, 1074, 590}));
  EXPECT_EQ(scaled.rows[1].bounds, (Bounds{659, 35, 395, 302}));  // 658.5, 34.5, 394.5, 301.5
  EXPECT_EQ(scaled.rows[2].bounds, (Bounds{27, 56, 120, 35}));    // 55.5, 34.5
  EXPECT_EQ(ScaleLayout(design, 96).rows[1].bounds, design.rows[1].bounds);
}

}  // namespace
}  // namespace pellmora::core
