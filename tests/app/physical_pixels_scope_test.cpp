// The scope that puts a thread in the per-monitor DPI context: what it asks of the system and
// gives back, from a table, where the system has that context, only the system-aware one, or
// none; and,
// on this system, the frame of a DPI-unaware window read and moved from a thread that is unaware
// itself, the way a thread of the main window's sees windows on a monitor of another DPI.

#include "windows/physical_pixels_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "dpi_unaware.h"
#include "rects.h"
#include "test_windows.h"
#include "windows/window_facts.h"
#include "windows/window_move.h"

namespace {

using pellmora::testing::AtPpi;
using pellmora::testing::kUnawareFrame;
using pellmora::testing::SameRect;
using pellmora::testing::ThreadInContext;
using pellmora::testing::UnawareWindow;

// The context the thread is in before a scope: a value no version of the system gives out.
const auto kBefore = reinterpret_cast<DPI_AWARENESS_CONTEXT>(-100);

// A system's SetThreadDpiAwarenessContext that takes only some contexts, noting each call.
struct FakeSystem {
  bool takesPerMonitor = true;
  bool takesSystemAware = true;
  std::vector<DPI_AWARENESS_CONTEXT> calls;
};
FakeSystem* fake = nullptr;

DPI_AWARENESS_CONTEXT WINAPI FakeSetContext(DPI_AWARENESS_CONTEXT context) {
  fake->calls.push_back(context);
  bool taken = context == kBefore;
  if (context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) {
    taken = fake->takesPerMonitor;
  } else if (context == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE) {
    taken = fake->takesSystemAware;
  }
  return taken ? kBefore : nullptr;
}

TEST(PhysicalPixelsScope, SetsThePerMonitorContextElseTheSystemAwareOneAndPutsTheOldOneBack) {
  const auto perMonitor = DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
  const auto systemAware = DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
  struct Case {
    const char* system;
    bool takesPerMonitor;
    bool takesSystemAware;
    std::vector<DPI_AWARENESS_CONTEXT> whileInScope;
    std::vector<DPI_AWARENESS_CONTEXT> afterwards;
  };
  const Case cases[] = {
      {"Windows 10 1703 and later", true, true, {perMonitor}, {perMonitor, kBefore}},
      {"Windows 10 1607, Wine 8",
       false,
       true,
       {perMonitor, systemAware},
       {perMonitor, systemAware, kBefore}},
      {"refuses both", false, false, {perMonitor, systemAware}, {perMonitor, systemAware}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    FakeSystem system{
        .takesPerMonitor = c.takesPerMonitor, .takesSystemAware = c.takesSystemAware, .calls = {}};
    fake = &system;
    {
      const PhysicalPixelsScope scope(&FakeSetContext);
      EXPECT_EQ(system.calls, c.whileInScope);
    }
    EXPECT_EQ(system.calls, c.afterwards);
    fake = nullptr;
  }
}

TEST(PhysicalPixelsScope, DoesNothingWhereTheSystemHasNoContexts) {
  // Windows 7 and 8: nothing to call, and the thread reads what it read before.
  const RECT before = pellmora::testing::FrameOf(GetDesktopWindow());
  {
    const PhysicalPixelsScope scope(nullptr);
    EXPECT_TRUE(SameRect(pellmora::testing::FrameOf(GetDesktopWindow()), before));
  }
  EXPECT_TRUE(SameRect(pellmora::testing::FrameOf(GetDesktopWindow()), before));
}

class UnawareThread : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pellmora::testing::HasThreadContexts()) {
      GTEST_SKIP() << "this system has no DPI contexts";
    }
  }
  const int ppi_ = pellmora::testing::ScreenPpi();
};

// A thread that does not know of DPI, as the main window's is where its manifest says so, reads
// an unaware window's frame as the window's own thread does; in the scope, in physical pixels,
// and as before once the scope has ended.
TEST_F(UnawareThread, ReadsAndMovesInPhysicalPixelsInTheScopeOnlyAndIsUnawareAgainAfterIt) {
  UnawareWindow target(L"Pellmora unaware target");
  ASSERT_NE(target.Handle(), nullptr);
  const ThreadInContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
  ASSERT_TRUE(SameRect(pellmora::testing::FrameOf(target.Handle()), kUnawareFrame))
      << "as the window's thread";
  const RECT physical = AtPpi(kUnawareFrame, ppi_);
  const std::vector<pellmora::core::MonitorArea> scaledMonitors = MonitorAreas();
  ASSERT_FALSE(scaledMonitors.empty());
  {
    const PhysicalPixelsScope scope;
    EXPECT_TRUE(SameRect(pellmora::testing::FrameOf(target.Handle()), physical));
    const std::vector<pellmora::core::MonitorArea> monitors = MonitorAreas();
    ASSERT_EQ(monitors.size(), scaledMonitors.size());
    EXPECT_EQ(monitors.front().bounds.Width(),
              MulDiv(static_cast<int>(scaledMonitors.front().bounds.Width()), ppi_, 96))
        << "the monitor in physical pixels";

    // To where the unaware thread would have seen (200, 160) at 144 DPI.
    const FrameMove move = MoveFrameTo(target.Handle(), 300, 240);
    EXPECT_EQ(move.outcome, Outcome::kMoved);
    EXPECT_TRUE(SameRect(pellmora::testing::FrameOf(target.Handle()),
                         pellmora::testing::Frame(300, 240, physical.right - physical.left,
                                                  physical.bottom - physical.top)));
  }
  const RECT seenUnaware = pellmora::testing::FrameOf(target.Handle());
  EXPECT_EQ(seenUnaware.left, MulDiv(300, 96, ppi_));
  EXPECT_EQ(seenUnaware.top, MulDiv(240, 96, ppi_));
}

}  // namespace
