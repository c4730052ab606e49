// Moving and placing windows of other threads, which may take their time or not answer at all:
// what a move that lands late leaves of the size, the z-order a posted move keeps, what a second
// move while the first waits asks of the target, a worker that cannot be started, and the three
// states a window is placed in.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/window_details.h"
#include "failing_worker_objects.h"
#include "rects.h"
#include "sleepy_window.h"
#include "test_windows.h"
#include "windows/window_move.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::kUntilWoken;
using pellmora::e2e::Placement;
using pellmora::e2e::SleepyWindow;
using pellmora::testing::FrameOf;
using pellmora::testing::Height;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::Width;
namespace core = pellmora::core;

RECT ToRect(const core::ScreenRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// Wakes `target` and returns once it has handled what was sent and posted to it before.
void Settle(SleepyWindow& target) {
  target.WakeUp();
  DWORD_PTR ignored = 0;
  ASSERT_NE(SendMessageTimeoutW(target.Handle(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored), 0);
}

// Whether `upper` comes before `lower` in the z-order.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND window = GetWindow(upper, GW_HWNDNEXT); window;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == lower) {
      return true;
    }
  }
  return false;
}

// Targets that keep a move waiting: one asleep before it is asked (a hung program), one that
// answers and then sleeps in the move itself (a busy one).
struct WaitingTarget {
  const char* name;
  Placement placement;
  bool asleepBeforehand;
};

constexpr WaitingTarget kWaitingTargets[] = {
    {"asleep", Placement::kAsAsked, true},
    {"slow to move", Placement::kSlow, false},
};

TEST(WindowMove, AMoveThatLandsLateKeepsTheSizeTheWindowTookMeanwhile) {
  SleepyWindow target("Pellmora late target", kUntilWoken,
                      {.placement = Placement::kSlow, .sizeOnWaking = {410, 270}});
  const FrameMove move = MoveFrameTo(target.Handle(), 210, 170);
  ASSERT_EQ(move.outcome, Outcome::kPosted) << "the move waits on the target";

  Settle(target);
  const RECT frame = FrameOf(target.Handle());
  EXPECT_EQ(frame.left, 210);
  EXPECT_EQ(frame.top, 170);
  EXPECT_EQ(Width(frame), 410);
  EXPECT_EQ(Height(frame), 270);
}

// The move posted to a target that does not answer lands without raising it. Only a target asleep
// from the start: one caught asleep inside a move of its own wakes with its own activation still
// to handle, which under Wine may raise it whatever the move asked for.
TEST(WindowMove, AMoveThatLandsLateLeavesTheTargetBelowTheWindowsAboveIt) {
  SleepyWindow target("Pellmora target below", kUntilWoken);
  TestWindow above({.ansiTitle = "Pellmora window above", .left = 90, .top = 110});
  // The target's own showing and activation, still queued, would raise it after the check.
  target.HandleQueued();
  SetWindowPos(above.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(IsAbove(above.Handle(), target.Handle()));
  target.FallAsleep();

  EXPECT_EQ(MoveFrameTo(target.Handle(), 120, 130).outcome, Outcome::kPosted);
  Settle(target);
  EXPECT_EQ(FrameOf(target.Handle()).left, 120) << "the move landed";
  EXPECT_TRUE(IsAbove(above.Handle(), target.Handle()));
}

TEST(WindowMove, ASecondMoveWhileTheFirstWaitsAsksNothingMoreOfTheTarget) {
  for (const WaitingTarget& c : kWaitingTargets) {
    SCOPED_TRACE(c.name);
    SleepyWindow once("Pellmora moved once", kUntilWoken, {.placement = c.placement});
    SleepyWindow twice("Pellmora moved twice", kUntilWoken, {.placement = c.placement});
    SleepyWindow elsewhere("Pellmora moved elsewhere", kUntilWoken, {.placement = c.placement});
    if (c.asleepBeforehand) {
      for (SleepyWindow* target : {&once, &twice, &elsewhere}) {
        target->FallAsleep();
      }
    }

    EXPECT_EQ(MoveFrameTo(once.Handle(), 230, 190).outcome, Outcome::kPosted);
    for (int press = 0; press < 2; ++press) {
      EXPECT_EQ(MoveFrameTo(twice.Handle(), 230, 190).outcome, Outcome::kPosted);
    }
    // Another position is another move, not the same one again.
    EXPECT_EQ(MoveFrameTo(elsewhere.Handle(), 230, 190).outcome, Outcome::kPosted);
    EXPECT_EQ(MoveFrameTo(elsewhere.Handle(), 260, 210).outcome, Outcome::kPosted);

    for (SleepyWindow* target : {&once, &twice, &elsewhere}) {
      Settle(*target);
    }
    EXPECT_EQ(twice.MovesAsked(), once.MovesAsked());
    EXPECT_EQ(FrameOf(twice.Handle()).left, 230);
    EXPECT_EQ(FrameOf(twice.Handle()).top, 190);
    EXPECT_EQ(FrameOf(elsewhere.Handle()).left, 260) << "the later position is where it ends";
    EXPECT_EQ(FrameOf(elsewhere.Handle()).top, 210);
  }
}

TEST(WindowMove, AThreadOrEventThatCannotBeMadeIsAMoveThatDidNotHappen) {
  using pellmora::testing::FailingWorkerObjects;
  using pellmora::testing::WorkerObject;
  for (const WorkerObject object : {WorkerObject::kThread, WorkerObject::kEvent}) {
    SCOPED_TRACE(object == WorkerObject::kThread ? "thread" : "event");
    SleepyWindow target("Pellmora target without a worker", 0ms);
    const RECT start = FrameOf(target.Handle());
    {
      const FailingWorkerObjects failing(object);
      const FrameMove move = MoveFrameTo(target.Handle(), 130, 150);
      EXPECT_EQ(move.outcome, Outcome::kDidNotMove);
      EXPECT_TRUE(SameRect(move.frame, start)) << "where the frame is";
      EXPECT_EQ(
          PlaceWindow(target.Handle(), {130, 150, 530, 450}, core::WindowState::kNormal).outcome,
          Outcome::kDidNotMove);
    }
    EXPECT_TRUE(SameRect(FrameOf(target.Handle()), start));
    EXPECT_EQ(MoveFrameTo(target.Handle(), 130, 150).outcome, Outcome::kMoved)
        << "the next move is made as usual";
  }
}

// Show commands that bring a window from normal to the state a case starts in.
struct StartState {
  const char* name;
  std::vector<int> showCommands;
};

const StartState kStartStates[] = {
    {"normal", {}},
    {"maximised", {SW_MAXIMIZE}},
    {"minimised", {SW_MINIMIZE}},
    {"minimised from maximised", {SW_MAXIMIZE, SW_MINIMIZE}},
};

void Bring(const SleepyWindow& target, const StartState& start) {
  for (const int command : start.showCommands) {
    ShowWindow(target.Handle(), command);
  }
}

TEST(PlaceWindow, NormalRestoresTheWindowWithItsFrameSizeIncluded) {
  const core::ScreenRect frame{.left = 150, .top = 120, .right = 570, .bottom = 430};
  for (const StartState& start : kStartStates) {
    SCOPED_TRACE(start.name);
    SleepyWindow target("Pellmora placed normal", 0ms);
    Bring(target, start);

    const FrameMove placed = PlaceWindow(target.Handle(), frame, core::WindowState::kNormal);
    EXPECT_EQ(placed.outcome, Outcome::kMoved);
    EXPECT_EQ(placed.x, frame.left);
    EXPECT_EQ(placed.y, frame.top);
    EXPECT_TRUE(SameRect(placed.frame, ToRect(frame)));
    EXPECT_TRUE(SameRect(FrameOf(target.Handle()), ToRect(frame)));
    EXPECT_FALSE(IsIconic(target.Handle()));
    EXPECT_FALSE(IsZoomed(target.Handle()));
  }
}

// The frame of a maximised line says on which monitor; the window keeps the normal frame it has
// of its own, from whatever state it starts in.
TEST(PlaceWindow, MaximizedMaximisesOnTheFramesMonitorKeepingItsOwnNormalFrame) {
  struct Case {
    const char* name;
    core::ScreenRect frame;
  };
  const Case frames[] = {
      {"on the screen", {.left = 300, .top = 200, .right = 700, .bottom = 500}},
      {"off every monitor", {.left = -3000, .top = 100, .right = -2600, .bottom = 400}},
  };
  for (const Case& c : frames) {
    for (const StartState& start : kStartStates) {
      SCOPED_TRACE(std::string(c.name) + ", " + start.name);
      SleepyWindow target("Pellmora placed maximised", 0ms);
      const RECT normal = FrameOf(target.Handle());
      Bring(target, start);

      const FrameMove placed = PlaceWindow(target.Handle(), c.frame, core::WindowState::kMaximized);
      EXPECT_EQ(placed.outcome, Outcome::kMoved);
      EXPECT_TRUE(IsZoomed(target.Handle()));
      const RECT frame = ToRect(c.frame);
      EXPECT_EQ(MonitorFromWindow(target.Handle(), MONITOR_DEFAULTTONULL),
                MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST));
      EXPECT_TRUE(SameRect(placed.frame, FrameOf(target.Handle())));

      ShowWindow(target.Handle(), SW_SHOWNOACTIVATE);
      EXPECT_TRUE(SameRect(FrameOf(target.Handle()), normal))
          << "restored, it comes back at its own normal frame";
    }
  }
}

TEST(PlaceWindow, MinimizedMinimisesWithoutTakingTheForeground) {
  TestWindow foreground({.ansiTitle = "Pellmora foreground window"});
  for (const StartState& start : kStartStates) {
    SCOPED_TRACE(start.name);
    SleepyWindow target("Pellmora placed minimised", 0ms);
    Bring(target, start);
    ASSERT_TRUE(pellmora::testing::BringToFront(foreground.Handle()));

    const FrameMove placed =
        PlaceWindow(target.Handle(), {100, 100, 400, 300}, core::WindowState::kMinimized);
    EXPECT_EQ(placed.outcome, Outcome::kMoved);
    EXPECT_TRUE(IsIconic(target.Handle()));
    EXPECT_EQ(GetForegroundWindow(), foreground.Handle());
  }
}

TEST(PlaceWindow, ATargetThatDoesNotAnswerIsPlacedOnceItDoes) {
  const core::ScreenRect frame{.left = 170, .top = 140, .right = 590, .bottom = 450};
  struct Case {
    const char* name;
    const StartState& start;
    core::WindowState state;
    const WaitingTarget& target;
  };
  const Case cases[] = {
      {"normal from maximised", kStartStates[1], core::WindowState::kNormal, kWaitingTargets[0]},
      {"maximised from minimised", kStartStates[2], core::WindowState::kMaximized,
       kWaitingTargets[0]},
      {"minimised from normal", kStartStates[0], core::WindowState::kMinimized, kWaitingTargets[0]},
      // Asleep in the first call of several: the calls posted after it are made in their order.
      {"maximised from normal", kStartStates[0], core::WindowState::kMaximized, kWaitingTargets[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + c.target.name);
    SleepyWindow target("Pellmora placed asleep", kUntilWoken, {.placement = c.target.placement});
    Bring(target, c.start);
    if (c.target.asleepBeforehand) {
      target.FallAsleep();
    }

    const FrameMove placed = PlaceWindow(target.Handle(), frame, c.state);
    EXPECT_EQ(placed.outcome, Outcome::kPosted);
    EXPECT_EQ(placed.x, frame.left);
    EXPECT_EQ(placed.y, frame.top);

    Settle(target);
    EXPECT_EQ(IsIconic(target.Handle()) != FALSE, c.state == core::WindowState::kMinimized);
    EXPECT_EQ(IsZoomed(target.Handle()) != FALSE, c.state == core::WindowState::kMaximized);
    if (c.state == core::WindowState::kNormal) {
      EXPECT_TRUE(SameRect(FrameOf(target.Handle()), ToRect(frame)));
    }
  }
}

// A normal placing is its position and its size: a window that keeps either did not move.
TEST(PlaceWindow, AWindowThatRefusesOrIsGoneIsTold) {
  const core::ScreenRect frame{.left = 250, .top = 260, .right = 650, .bottom = 560};
  struct Case {
    const char* what;
    pellmora::e2e::Behaviour behaviour;
    bool keepsPosition;  // else it keeps its size
  };
  const Case cases[] = {
      {"keeps its position", {.placement = Placement::kRefused}, true},
      {"keeps its size", {.keepsSize = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SleepyWindow refusing("Pellmora refusing placement", 0ms, c.behaviour);
    const RECT start = FrameOf(refusing.Handle());
    const FrameMove placed = PlaceWindow(refusing.Handle(), frame, core::WindowState::kNormal);
    EXPECT_EQ(placed.outcome, Outcome::kDidNotMove);
    EXPECT_TRUE(SameRect(placed.frame, FrameOf(refusing.Handle()))) << "where it is";
    if (c.keepsPosition) {
      EXPECT_EQ(placed.frame.left, start.left);
    } else {
      EXPECT_EQ(placed.frame.left, frame.left) << "it moved";
      EXPECT_EQ(Width(placed.frame), Width(start));
    }
  }

  HWND gone = nullptr;
  {
    const TestWindow closed({.ansiTitle = "Pellmora closed window"});
    gone = closed.Handle();
  }
  EXPECT_EQ(PlaceWindow(gone, {250, 260, 650, 560}, core::WindowState::kNormal).outcome,
            Outcome::kGone);
}

}  // namespace
