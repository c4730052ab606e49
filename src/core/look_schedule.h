#pragma once

// When a wait for a window looks at the desktop again. Each look costs more the more windows
// there are, and where the system announces no change (under Wine, for any window of another
// process) the wait can only look again and again.

#include <chrono>

namespace pellmora::core {

// Without a change announced, the pause after a look is this many times as long as the look, so
// that looking takes about 1 % of the time. Under Wine a look is mostly requests to wineserver,
// which works about as long again to answer them: the two take about 1 % of one processor.
inline constexpr int kPauseTimesLook = 100;
// Never shorter: on a small desktop a window that comes late is found within a quarter of a
// second.
inline constexpr std::chrono::milliseconds kShortestPause{250};
// Never longer. A window that is created while the wait goes on is watched on its own, and found
// as soon as it shows, whatever the pause; the pause only delays noticing an old window that is
// shown or retitled where the system does not announce it (under Wine). At 1,000 windows a look
// under Wine costs Pellmora and wineserver 200-450 ms of processor time together, so that a pause
// of two seconds would cost them 10-16 % of one processor; and the wait's end always has a last
// look.
inline constexpr std::chrono::milliseconds kLongestPause{30'000};
// A change announced is looked at this long after the last look began at the soonest, so that a
// desktop that changes all the time is looked at ten times a second at most.
inline constexpr std::chrono::milliseconds kLeastBetweenLooks{100};

// The pause after a look that took `look` (wall time), rounded up to whole milliseconds, when no
// change is announced.
std::chrono::milliseconds PauseAfterLook(std::chrono::microseconds look);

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
