#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "test_windows.h"
#include "windows/window_facts.h"
#include "windows/window_listing.h"

namespace {

using pellmora::testing::TestWindow;

// A window that closed between being listed and being read has no frame to save: its line is
// left out, never written with a frame it does not have. One of no size has a frame all the same.
TEST(DetailsOf, ReadsAListedWindowUntilItCloses) {
  auto window = std::make_unique<TestWindow>(TestWindow::Options{.title = L"Pellmora details test",
                                                                 .left = 150,
                                                                 .top = 160,
                                                                 .width = 0,
                                                                 .height = 0,
                                                                 .style = WS_POPUP});
  const std::optional<ListedWindow> listed = ListedWindowOf(window->Handle());
  ASSERT_TRUE(listed);

  const std::optional<pellmora::core::WindowDetails> details = DetailsOf(*listed);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->frame, (pellmora::core::ScreenRect{150, 160, 150, 160}));
  EXPECT_EQ(details->state, pellmora::core::WindowState::kNormal);
  EXPECT_EQ(details->title, "Pellmora details test");

  window.reset();
  EXPECT_FALSE(DetailsOf(*listed)) << "a closed window read as if it were there";
}

}  // namespace
