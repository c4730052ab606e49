#include <gtest/gtest.h>

#include "layouts/lost_windows.h"
#include "rects.h"
#include "test_windows.h"

namespace {

using pellmora::testing::TestWindow;

// Pellmora's own windows stay where Pellmora put them, even where no monitor shows them.
TEST(GatherLostWindows, LeavesThisProgramsOwnWindowsWhereTheyAre) {
  const TestWindow own(TestWindow::Options{
      .title = L"Pellmora's own, off every monitor", .left = -6000, .top = -6000});
  const RECT before = pellmora::testing::FrameOf(own.Handle());
  GatherLostWindows([](const Happened& happened) { return happened.outcome; });
  EXPECT_TRUE(pellmora::testing::SameRect(pellmora::testing::FrameOf(own.Handle()), before));
}

}  // namespace
