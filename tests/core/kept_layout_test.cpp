#include "core/kept_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pellmora::core {
namespace {

using namespace std::chrono_literals;

WindowDetails Window(WindowHandleValue handle, int left, WindowState state = WindowState::kNormal) {
  return {.handle = handle,
          .program = "notepad.exe",
          .frame = {left, 100, left + 400, 400},
          .state = state,
          .title = "Notes " + std::to_string(handle)};
}

TEST(IsSettled, CountsWhatBeganWithTheMonitorsAsTheyAreAndLastedTheSettleTime) {
  struct Case {
    KeeperTime since, monitorsSince, now;
    bool settled;
  };
  const Case cases[] = {
      {0ms, 0ms, 2'000ms, true},
      {0ms, 0ms, 1'999ms, false},
      {5'000ms, 0ms, 7'000ms, true},
      {5'000ms, 5'000ms, 7'000ms, true},
      // Seen before the monitors last changed: the system's doing, never the user's.
      {4'999ms, 5'000ms, 60'000ms, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSettled(c.since, c.monitorsSince, c.now), c.settled)
        << c.since.count() << " " << c.monitorsSince.count() << " " << c.now.count();
  }
}

// One window through a table of looks: what the layout holds after each.
TEST(LayoutRecorder, KeepsAPlaceOnlyOnceItHasStoodForTheSettleTime) {
  struct Look {
    KeeperTime at;
    std::optional<int> left;  // where the window is seen; nothing: it is not seen
    bool wholeDesktop;
    std::optional<int> kept;  // where the layout has it afterwards; nothing: not there
  };
  struct Case {
    const char* what;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"kept after the settle time",
       {{0ms, 10, true, std::nullopt}, {1'999ms, 10, true, std::nullopt}, {2'000ms, 10, true, 10}}},
      {"a window being moved counts from where it came to rest",
       {{0ms, 10, true, std::nullopt},
        {2'000ms, 10, true, 10},
        {3'000ms, 20, true, 10},
        {4'000ms, 30, true, 10},
        {5'999ms, 30, true, 10},
        {6'000ms, 30, true, 30}}},
      {"moved and back before it settled: nothing changes, and no earlier time counts",
       {{0ms, 10, true, std::nullopt},
        {2'000ms, 10, true, 10},
        {2'500ms, 20, true, 10},
        {3'000ms, 10, true, 10},
        {3'500ms, 20, true, 10},
        {5'000ms, 20, true, 10},
        {5'500ms, 20, true, 20}}},
      {"gone from a look at the whole desktop: dropped after the settle time",
       {{0ms, 10, true, std::nullopt},
        {2'000ms, 10, true, 10},
        {3'000ms, std::nullopt, true, 10},
        {5'000ms, std::nullopt, true, std::nullopt}}},
      {"not among the windows a look at a few read: still there",
       {{0ms, 10, true, std::nullopt},
        {2'000ms, 10, true, 10},
        {3'000ms, std::nullopt, false, 10},
        {9'000ms, std::nullopt, false, 10}}},
      {"gone for a moment: kept where it was",
       {{0ms, 10, true, std::nullopt},
        {2'000ms, 10, true, 10},
        {3'000ms, std::nullopt, true, 10},
        {4'000ms, 10, true, 10},
        {9'000ms, 10, true, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutRecorder recorder;
    KeptLayout layout;
    for (const Look& look : c.looks) {
      std::vector<WindowDetails> seen;
      if (look.left) {
        seen.push_back(Window(7, *look.left));
      }
      recorder.Saw(seen, look.wholeDesktop, layout, look.at);
      recorder.TakeSettled(0ms, look.at, layout);
      SCOPED_TRACE(look.at.count());
      if (look.kept) {
        ASSERT_TRUE(layout.contains(7));
        EXPECT_EQ(layout.at(7), Window(7, *look.kept));
      } else {
        EXPECT_FALSE(layout.contains(7));
      }
    }
  }
}

// What was seen before the monitors changed, or in the seconds after, is never kept: a window
// moved just before a change goes back to where it was before that move.
TEST(LayoutRecorder, KeepsNothingSeenBeforeTheMonitorsChanged) {
  LayoutRecorder recorder;
  KeptLayout layout;
  recorder.Saw(std::vector{Window(7, 10), Window(8, 500)}, true, layout, 0ms);
  ASSERT_TRUE(recorder.TakeSettled(0ms, 2'000ms, layout));
  EXPECT_FALSE(recorder.NextSettling(0ms));

  // Moved at 5 s; the monitors change at 6 s, and the keeper forgets what it saw.
  recorder.Saw(std::vector{Window(7, 90), Window(8, 500)}, true, layout, 5'000ms);
  EXPECT_EQ(recorder.NextSettling(0ms), 7'000ms);
  recorder.Forget();
  EXPECT_FALSE(recorder.TakeSettled(6'000ms, 60'000ms, layout));
  EXPECT_EQ(layout.at(7), Window(7, 10));

  // Seen moved again before the monitors stood as they are (since 9 s), and not since: the
  // sighting from before never counts, however long ago it was.
  recorder.Saw(std::vector{Window(7, 90)}, false, layout, 8'000ms);
  EXPECT_FALSE(recorder.NextSettling(9'000ms));
  EXPECT_FALSE(recorder.TakeSettled(9'000ms, 60'000ms, layout));
  EXPECT_EQ(layout.at(7), Window(7, 10));
}

TEST(LayoutRecorder, TakesAStateChangeAndAGoingTheSystemTold) {
  LayoutRecorder recorder;
  KeptLayout layout;
  recorder.Saw(std::vector{Window(7, 10), Window(8, 500)}, true, layout, 0ms);
  recorder.TakeSettled(0ms, 2'000ms, layout);
  recorder.Saw(std::vector{Window(7, 10, WindowState::kMaximized)}, false, layout, 3'000ms);
  recorder.SawGone(8, layout, 3'500ms);
  EXPECT_EQ(recorder.NextSettling(0ms), 5'000ms);
  EXPECT_TRUE(recorder.TakeSettled(0ms, 5'000ms, layout));
  EXPECT_EQ(layout.at(7).state, WindowState::kMaximized);
  EXPECT_TRUE(layout.contains(8));
  EXPECT_TRUE(recorder.TakeSettled(0ms, 5'500ms, layout));
  EXPECT_FALSE(layout.contains(8));
  EXPECT_FALSE(recorder.NextSettling(0ms));
}

// Put back from a file of another session, each line is kept under its window's handle now; a
// line whose window was not there is dropped.
TEST(AfterPuttingBack, KeepsEachLineUnderItsWindowNowAndDropsTheRest) {
  KeptLayout layout{{0x10, Window(0x10, 10)}, {0x20, Window(0x20, 20)}, {0x30, Window(0x30, 30)}};
  const std::vector<SavedWindow> lines = LinesOf(layout);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].line, 1);
  EXPECT_EQ(lines[2].line, 3);
  EXPECT_EQ(lines[1].details, Window(0x20, 20));
  const std::vector<std::optional<WindowHandleValue>> found = {0x99, std::nullopt, 0x30};
  const KeptLayout after = AfterPuttingBack(lines, found);
  ASSERT_EQ(after.size(), 2u);
  WindowDetails moved = Window(0x10, 10);
  moved.handle = 0x99;
  EXPECT_EQ(after.at(0x99), moved);
  EXPECT_EQ(after.at(0x30), Window(0x30, 30));
}

}  // namespace
}  // namespace pellmora::core
