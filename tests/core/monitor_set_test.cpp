/*
 * Checks that a set of monitors is recognized by the bounds of its monitors, whatever order they
 * come in, and that its name tells sets apart and can serve as a file name. Equality and Name()
 * are tested side by side, since two sets that differ must not share a name.
 */
#include "core/monitor_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pellmora::core::MonitorArea;
using pellmora::core::MonitorSet;
using pellmora::core::ScreenRect;

// Bounds first, then the work area, each as left, top, right, bottom. The work area here is 40
// shorter at the bottom.
const MonitorArea kFirst{{0, 0, 1600, 1200}, {0, 0, 1600, 1160}};
const MonitorArea kSecond{{1600, 0, 2880, 1024}, {1600, 0, 2880, 1024}};
const MonitorArea kLeftOfFirst{{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}};

MonitorSet SetOf(std::vector<MonitorArea> monitors) {
  return MonitorSet(monitors);
}

// The name gives each monitor as width x height at left,top: the edges 1600 and 2880 make a width
// of 1280.
TEST(MonitorSet, IsTheSameSetInAnyOrderAndNamesIt) {
  EXPECT_EQ(SetOf({kFirst, kSecond}), SetOf({kSecond, kFirst}));
  EXPECT_EQ(SetOf({kFirst, kSecond}).Name(), SetOf({kSecond, kFirst}).Name());
  EXPECT_EQ(SetOf({kFirst, kSecond}).Name(), "1600x1200 at 0,0 + 1280x1024 at 1600,0");
  EXPECT_EQ(SetOf({kLeftOfFirst}).Name(), "1280x1024 at -1280,0");
  // A work area the system reports late does not make another set.
  MonitorArea taskBarElsewhere = kFirst;
  // The bounds stay the same and just the work area moves, so the sets must compare equal.
  taskBarElsewhere.work = {0, 40, 1600, 1200};
  EXPECT_EQ(SetOf({kFirst, kSecond}), SetOf({taskBarElsewhere, kSecond}));
  EXPECT_TRUE(MonitorSet().Empty());
  EXPECT_EQ(MonitorSet().Name(), "");
}

// Any monitor moved, resized, added or taken away makes another set, and another name.
TEST(MonitorSet, TellsApartSetsThatDifferInAnyMonitor) {
  MonitorArea smaller = kFirst;
  smaller.bounds = {0, 0, 1024, 768};
  smaller.work = {0, 0, 1024, 728};
  MonitorArea moved = kSecond;
  // Keeps kSecond's size, 1280 by 1024, so that the position alone makes the difference.
  moved.bounds = {0, 1200, 1280, 2224};
  moved.work = moved.bounds;
  // The last set holds the same monitor twice and must differ from the first, so duplicates are
  // not merged.
  const std::vector<MonitorSet> sets = {
      SetOf({kFirst}),
      SetOf({kFirst, kSecond}),
      SetOf({smaller, kSecond}),
      SetOf({kFirst, moved}),
      SetOf({kFirst, kSecond, kLeftOfFirst}),
      SetOf({kFirst, kFirst}),  // two monitors showing the same
  };
  for (std::size_t a = 0; a < sets.size(); ++a) {
    // Starting after a compares each pair once and no set with itself.
    for (std::size_t b = a + 1; b < sets.size(); ++b) {
      EXPECT_NE(sets[a], sets[b]) << a << " and " << b;
      EXPECT_NE(sets[a].Name(), sets[b].Name()) << a << " and " << b;
    }
  }
}

// A set's name becomes a file name: no character Windows refuses in one.
TEST(MonitorSet, NamesASetWithCharactersAFileNameMayHold) {
  // The least int is written as a subtraction because 2147483648 by itself does not fit an int.
  // The width is 2147483647 + 2147483648 = 4294967295, so it must be worked out in a type wider
  // than 32-bit int.
  const MonitorArea farOff{{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647},
                           {-100, -100, 100, 100}};
  for (const MonitorSet& set : {SetOf({kFirst, kSecond, kLeftOfFirst}), SetOf({farOff})}) {
    const std::string name = set.Name();
    EXPECT_EQ(name.find_first_of("\\/:*?\"<>|"), std::string::npos) << name;
  }
  EXPECT_EQ(SetOf({farOff}).Name(), "4294967295x4294967295 at -2147483648,-2147483648");
}

}  // namespace
