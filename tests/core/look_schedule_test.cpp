/*
 * Checks the two calculations that pace repeated looks at the windows. PauseAfterLook turns the
 * time a look took into a pause, within limits that depend on the pace; NextLookAfter turns the
 * times of the last look, that pause, a deadline and whether a change was announced into the
 * moment of the next look, or into giving up. Both are tested on plain durations, so no clock or
 * waiting is involved.
 */
#include "core/look_schedule.h"

#include <gtest/gtest.h>

#include "core/kept_layout.h"

namespace pellmora::core {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// The pause is a hundred times the look, rounded up to a whole millisecond and kept from 250 ms to
// 30 s.
TEST(PauseAfterLook, GrowsWithTheLookBetweenAQuarterOfASecondAndThirtySeconds) {
  struct Case {
    microseconds look;
    milliseconds pause;
  };
  // A look of 12,345 us times 100 is 1,234.5 ms, which becomes 1,235. The longest duration cannot
  // be multiplied by 100 in its own type, so the upper limit has to be applied without relying on
  // that product.
  const Case cases[] = {
      {microseconds(0), milliseconds(250)},           // a look too quick for the clock
      {microseconds(800), milliseconds(250)},         // a few windows
      {microseconds(2'500), milliseconds(250)},       // where growing begins
      {microseconds(2'501), milliseconds(251)},       // 250.1, rounded up
      {microseconds(12'345), milliseconds(1'235)},    // 1,234.5
      {microseconds(299'999), milliseconds(30'000)},  // 29,999.9
      {microseconds(300'000), milliseconds(30'000)},  // where growing ends
      {microseconds(900'000), milliseconds(30'000)}, {std::chrono::hours(1), milliseconds(30'000)},
      {microseconds::max(), milliseconds(30'000)},  // a product that would overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.look.count() << " us");
    EXPECT_EQ(PauseAfterLook(c.look), c.pause);
  }
}

// The keeper looks at every window far less often than a wait does: it runs all day.
TEST(PauseAfterLook, AtTheKeepersPaceGrowsAThousandFoldBetweenTheSettleTimeAndAMinute) {
  // With kEveryWindowPace the factor is 1,000, so a look of n microseconds gives a pause of n
  // milliseconds with nothing to round: 2,001 us gives 2,001 ms. The limits are 2 s and 60 s.
  struct Case {
    microseconds look;
    milliseconds pause;
  };
  const Case cases[] = {
      {microseconds(0), milliseconds(2'000)},        // a look too quick for the clock
      {microseconds(2'000), milliseconds(2'000)},    // where growing begins
      {microseconds(2'001), milliseconds(2'001)},    // 2,001
      {microseconds(15'000), milliseconds(15'000)},  // 100 windows under Wine
      {microseconds(45'000), milliseconds(45'000)},  // past where a wait's pause stops growing
      {microseconds(60'000), milliseconds(60'000)},  // where growing ends
      {microseconds(400'000), milliseconds(60'000)}, {microseconds::max(), milliseconds(60'000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.look.count() << " us");
    EXPECT_EQ(PauseAfterLook(c.look, kEveryWindowPace), c.pause);
  }
}

// Without a change the next look is at the end of the last one plus the pause; with a change it is
// 100 ms after the last one began. Either is cut back to the deadline, and a look that ended at or
// after the deadline was the last.
TEST(NextLookAfter, WaitsThePauseOrForAChangeAndLooksOnceMoreAtTheDeadline) {
  struct Case {
    const char* what;
    LookTimes last;
    bool changeAnnounced;
    NextLook next;
  };
  using ms = milliseconds;
  // In the quiet case 1,040 + 2,000 gives 3,040. After a change it is 1,000 + 100 = 1,100, also
  // when the look lasted until 1,300: a moment already past means at once. Near the end, 9,020 +
  // 2,000 and 9,950 + 100 both pass 10,000 and become 10,000. A change does not bring another look
  // once the deadline is reached.
  const Case cases[] = {
      {"a quiet desktop: after the pause",
       {.began = ms(1'000), .ended = ms(1'040), .pause = ms(2'000), .deadline = ms(10'000)},
       false,
       {.at = ms(3'040)}},
      {"a change: 100 ms after the look began, not after the pause",
       {.began = ms(1'000), .ended = ms(1'040), .pause = ms(2'000), .deadline = ms(10'000)},
       true,
       {.at = ms(1'100)}},
      {"a change during a look longer than 100 ms: at once",
       {.began = ms(1'000), .ended = ms(1'300), .pause = ms(2'000), .deadline = ms(10'000)},
       true,
       {.at = ms(1'100)}},
      {"a pause past the deadline: a last look at the deadline",
       {.began = ms(9'000), .ended = ms(9'020), .pause = ms(2'000), .deadline = ms(10'000)},
       false,
       {.at = ms(10'000)}},
      {"a change just before the deadline: a last look at the deadline",
       {.began = ms(9'950), .ended = ms(9'960), .pause = ms(250), .deadline = ms(10'000)},
       true,
       {.at = ms(10'000)}},
      {"the look ended at the deadline: no more",
       {.began = ms(9'000), .ended = ms(10'000), .pause = ms(2'000), .deadline = ms(10'000)},
       true,
       {.giveUp = true}},
      {"the look ended past the deadline: no more",
       {.began = ms(9'990), .ended = ms(10'500), .pause = ms(2'000), .deadline = ms(10'000)},
       false,
       {.giveUp = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NextLook next = NextLookAfter(c.last, c.changeAnnounced);
    EXPECT_EQ(next.giveUp, c.next.giveUp);
    // The cases that give up state no time, so `at` is compared just for the others.
    if (!c.next.giveUp) {
      EXPECT_EQ(next.at, c.next.at);
    }
  }
}

}  // namespace
}  // namespace pellmora::core
