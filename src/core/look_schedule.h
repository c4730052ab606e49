#pragma once

// When a wait for a window looks at the desktop again. Each look costs more the more windows
// there are, and where the system announces no change (under Wine, for any window of another
// process) the wait can only look again and again.

#include <chrono>

namespace pellmora::core {

// Without a change announced, the pause after a look grows with the look: `timesLook` times as
// long, `shortest` at the least and `longest` at the most.
struct LookPace {
  int timesLook = 1;
  std::chrono::milliseconds shortest{0};
  std::chrono::milliseconds longest{0};
};

// A wait for a window. 100 times the look, so that looking takes about 1 % of the time: under
// Wine a look is mostly requests to wineserver, which works about as long again to answer them,
// and the two take about 1 % of one processor. A quarter of a second at the least: on a small
// desktop a window that comes late is found within it. 30 s at the most: a window that is created
// while the wait goes on is watched on its own, and found as soon as it shows, whatever the
// pause; the pause only delays noticing an old window that is shown or retitled where the system
// does not announce it (under Wine). On a desktop of thousands of windows a shorter longest pause
// would cost a processor's share that bench/README.md measures; and the wait's end always has a
// last look.
inline constexpr LookPace kWaitPace{.timesLook = 100,
                                    .shortest = std::chrono::milliseconds(250),
                                    .longest = std::chrono::milliseconds(30'000)};

// A change announced is looked at this long after the last look began at the soonest, so that a
// desktop that changes all the time is looked at ten times a second at most.
inline constexpr std::chrono::milliseconds kLeastBetweenLooks{100};

// The pause after a look that took `look` (wall time), rounded up to whole milliseconds, when no
// change is announced.
std::chrono::milliseconds PauseAfterLook(std::chrono::microseconds look,
                                         const LookPace& pace = kWaitPace);

// When the last look began and ended and when the wait ends, as times of one clock that counts
// milliseconds (GetTickCount64), and the pause that look earned.
struct LookTimes {
  std::chrono::milliseconds began{0};
  std::chrono::milliseconds ended{0};
  std::chrono::milliseconds pause{0};  // PauseAfterLook of that look
  std::chrono::milliseconds deadline{0};
};

struct NextLook {
  bool giveUp = false;              // the time is up: that look was the last
  std::chrono::milliseconds at{0};  // otherwise when to look again (now or earlier: at once)
};

// What follows a look that found nothing. `changeAnnounced`: whether the system announced a
// change since that look began. At the deadline the wait looks once more, for a window that came
// in a pause longer than what was left, unless the look itself ended at or past it.
NextLook NextLookAfter(const LookTimes& last, bool changeAnnounced);

}  // namespace pellmora::core
