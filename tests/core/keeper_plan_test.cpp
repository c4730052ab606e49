#include "core/keeper_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pellmora::core {
namespace {

using namespace std::chrono_literals;

const MonitorSet kBig(std::vector<MonitorArea>{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}});
const MonitorSet kSmall(std::vector<MonitorArea>{{{0, 0, 1024, 768}, {0, 0, 1024, 728}}});
const MonitorSet kNone;

WindowDetails Window(WindowHandleValue handle, int left, WindowState state = WindowState::kNormal) {
  return {.handle = handle,
          .program = "notepad.exe",
          .frame = {left, 100, left + 400, 400},
          .state = state,
          .title = "Notes " + std::to_string(handle)};
}

KeptLayout LayoutOf(std::initializer_list<WindowDetails> windows) {
  KeptLayout layout;
  for (const WindowDetails& window : windows) {
    layout[window.handle] = window;
  }
  return layout;
}

// Each action in a line a test can compare: what kind, and what it names.
std::string Told(const KeeperAction& action) {
  struct Telling {
    std::string operator()(const LookAt& a) const {
      std::string text = a.wholeDesktop ? "look at every window" : "look at";
      if (a.foreground) {
        text += " +foreground";
      }
      for (const WindowHandleValue w : a.windows) {
        text += " " + FormatHandle(w);
      }
      return text;
    }
    std::string operator()(const PutBack& a) const {
      return "put back #" + std::to_string(a.putBack) + ": " + std::to_string(a.lines.size());
    }
    std::string operator()(const StopPuttingBack&) const { return "stop putting back"; }
    std::string operator()(const GatherLost&) const { return "gather"; }
    std::string operator()(const ReadLayout& a) const { return "read " + a.set.Name(); }
    std::string operator()(const WriteLayout& a) const {
      return "write " + a.set.Name() + ": " + std::to_string(a.layout.size());
    }
    std::string operator()(const LogLine& a) const { return "log " + a.text; }
    std::string operator()(const OpenPellmora&) const { return "open"; }
    std::string operator()(const Quit&) const { return "quit"; }
  };
  return std::visit(Telling{}, action);
}

// A keeper's plan driven as its driver drives it, with a clock of the test's own: every action
// is kept, and those that answer (a look, a read, a write) are answered as a test sets them up.
class Plan {
 public:
  explicit Plan(bool withFolder = true) : plan_(withFolder) {}

  // Steps at `at`, and answers reads and writes as set up; returns the step's actions as told.
  // What was due before `at` is done first, as the driver would have been woken for it.
  std::vector<std::string> At(KeeperTime at, const KeeperEvent& event) {
    while (wakeAt_ && *wakeAt_ < at) {
      const KeeperTime due = *wakeAt_;
      now_ = due;
      Run(plan_.Step(MonitorsRead{monitors}, now_), missed_);
    }
    now_ = at;
    std::vector<std::string> told;
    Run(plan_.Step(event, now_), told);
    return told;
  }

  // Wakes the plan as the driver does when its time comes: with the monitors as they stand.
  std::vector<std::string> WakeAt(KeeperTime at) { return At(at, MonitorsRead{monitors}); }

  // Wakes it at each time it asks for, up to `until`; everything it did, in order.
  std::vector<std::string> RunUntil(KeeperTime until) {
    std::vector<std::string> told;
    while (wakeAt_ && *wakeAt_ <= until) {
      const std::vector<std::string> more = WakeAt(*wakeAt_);
      told.insert(told.end(), more.begin(), more.end());
    }
    return told;
  }

  KeeperPlan& operator*() { return plan_; }
  KeeperTime now() const { return now_; }
  std::optional<KeeperTime> wakeAt() const { return wakeAt_; }

  MonitorSet monitors = kBig;
  // What each set's file holds, read as it is asked for; a set missing: no file.
  std::map<std::string, KeptLayout> files;
  std::map<std::string, std::string> inUse;   // a set's file another program holds: why
  std::optional<std::string> writeFailure;    // every write fails so while set
  std::vector<WindowDetails> desktop;         // what a look at every window sees
  std::set<WindowHandleValue> hiddenWindows;  // there, but not listed
  std::vector<PutBack> putBacks;              // those asked for, answered by the test
  KeptLayout written;                         // the last layout written, of any set
  std::chrono::microseconds lookTook{1'000};  // how long each look takes

 private:
  void Run(KeeperStep step, std::vector<std::string>& told) {
    wakeAt_ = step.wakeAt;
    for (const KeeperAction& action : step.actions) {
      told.push_back(Told(action));
      if (const auto* read = std::get_if<ReadLayout>(&action)) {
        const std::string name = read->set.Name();
        LayoutRead answer{.set = name, .file = LayoutFile::kNone, .layout = {}, .reason = {}};
        if (inUse.contains(name)) {
          answer.file = LayoutFile::kInUse;
          answer.reason = inUse[name];
        } else if (files.contains(name)) {
          answer.file = LayoutFile::kRead;
          answer.layout = files[name];
        }
        Run(plan_.Step(answer, now_), told);
      } else if (const auto* write = std::get_if<WriteLayout>(&action)) {
        if (!writeFailure) {
          files[write->set.Name()] = write->layout;
          written = write->layout;
        }
        Run(plan_.Step(
                LayoutWritten{
                    .set = write->set.Name(), .version = write->version, .failure = writeFailure},
                now_),
            told);
      } else if (const auto* look = std::get_if<LookAt>(&action)) {
        LookDone done{.seen = {},
                      .gone = {},
                      .hidden = {},
                      .wholeDesktop = look->wholeDesktop,
                      .atForeground = look->foreground,
                      .foreground = std::nullopt,
                      .took = lookTook};
        if (look->wholeDesktop) {
          done.seen = desktop;
        }
        for (const WindowHandleValue w : look->windows) {
          const auto on = std::ranges::find(desktop, w, &WindowDetails::handle);
          if (on != desktop.end()) {
            if (!look->wholeDesktop) {
              done.seen.push_back(*on);
            }
          } else if (hiddenWindows.contains(w)) {
            done.hidden.push_back(w);
          } else if (!look->wholeDesktop) {
            done.gone.push_back(w);
          }
        }
        Run(plan_.Step(done, now_), told);
      } else if (const auto* putBack = std::get_if<PutBack>(&action)) {
        putBacks.push_back(*putBack);
      }
    }
  }

  KeeperPlan plan_;
  std::vector<std::string> missed_;  // what was done in passing by At
  KeeperTime now_{0};
  std::optional<KeeperTime> wakeAt_;
};

bool Has(const std::vector<std::string>& told, const std::string& what) {
  return std::ranges::any_of(told, [&](const std::string& t) { return t.starts_with(what); });
}

std::string Joined(const std::vector<std::string>& told) {
  std::string text;
  for (const std::string& t : told) {
    text += "  " + t + "\n";
  }
  return text;
}

// Every line of the last PutBack found its window, under the same handle.
PutBackDone AllFound(const PutBack& putBack) {
  PutBackDone done{.putBack = putBack.putBack, .found = {}};
  for (const SavedWindow& line : putBack.lines) {
    done.found.push_back(line.details.handle);
  }
  return done;
}

// A start on the big monitor with a file for it, settled, in the middle of its first putting back.
void StartAndSettle(Plan& plan) {
  plan.files[kBig.Name()] = LayoutOf({Window(1, 10), Window(2, 500)});
  plan.desktop = {Window(1, 10), Window(2, 500)};
  plan.At(0ms, MonitorsRead{kBig});
  plan.RunUntil(2'000ms);
  ASSERT_EQ(plan.putBacks.size(), 1u);
}

// Settled and put back in all three rounds, and keeping.
void StartAndKeep(Plan& plan) {
  StartAndSettle(plan);
  // Each round done as it starts, 2 s, 3 s and 5 s after the start: keeping from 5 s on.
  for (std::size_t round = 0; round < 3; ++round) {
    plan.At(plan.now(), AllFound(plan.putBacks.back()));
    if (round < 2) {
      plan.RunUntil(*plan.wakeAt());
    }
  }
  ASSERT_EQ(plan.putBacks.size(), 3u);
}

TEST(KeeperPlan, PutsBackWhatItsFileKeptOnceTheMonitorsSettleInThreeRounds) {
  Plan plan;
  plan.files[kBig.Name()] = LayoutOf({Window(1, 10), Window(2, 500)});
  const auto start = plan.At(0ms, MonitorsRead{kBig});
  EXPECT_TRUE(Has(start, "read " + kBig.Name())) << Joined(start);
  EXPECT_EQ(plan.wakeAt(), 2'000ms);
  EXPECT_TRUE(plan.RunUntil(1'999ms).empty());
  plan.RunUntil(2'000ms);
  ASSERT_EQ(plan.putBacks.size(), 1u);
  EXPECT_EQ(plan.putBacks[0].lines.size(), 2u);

  // Each round comes after the one before is done, 1 s and 3 s after the monitors settled.
  plan.At(2'400ms, AllFound(plan.putBacks[0]));
  EXPECT_EQ(plan.wakeAt(), 3'000ms);
  plan.RunUntil(3'000ms);
  ASSERT_EQ(plan.putBacks.size(), 2u);
  plan.At(3'100ms, AllFound(plan.putBacks[1]));
  EXPECT_EQ(plan.wakeAt(), 5'000ms);
  EXPECT_TRUE(plan.RunUntil(4'999ms).empty());
  plan.RunUntil(5'000ms);
  ASSERT_EQ(plan.putBacks.size(), 3u);
  const auto last = plan.At(5'100ms, AllFound(plan.putBacks[2]));
  EXPECT_TRUE(Has(last, "log Put back; keeping 2 windows")) << Joined(last);
  EXPECT_TRUE(Has(last, "write " + kBig.Name() + ": 2")) << Joined(last);
  EXPECT_TRUE(Has(last, "look at every window")) << Joined(last);
  EXPECT_EQ((*plan).KeptWindows(), 2u);
}

TEST(KeeperPlan, ASetSeenForTheFirstTimeHasItsLostWindowsGatheredAndIsKept) {
  Plan plan;
  plan.desktop = {Window(7, 30)};
  plan.At(0ms, MonitorsRead{kBig});
  const auto settled = plan.RunUntil(2'000ms);
  EXPECT_TRUE(Has(settled, "gather")) << Joined(settled);
  EXPECT_TRUE(plan.putBacks.empty());
  EXPECT_TRUE(Has(settled, "look at every window")) << Joined(settled);
  // Seen where it is from the start of keeping, and kept once that has lasted the settle time.
  plan.RunUntil(4'000ms);
  EXPECT_EQ((*plan).KeptWindows(), 1u);
  EXPECT_EQ(plan.files[kBig.Name()], LayoutOf({Window(7, 30)}));
}

// A second change of monitors while the first set's windows are put back: the putting back ends,
// nothing it found goes into either set's layout, and the new set settles as any other.
TEST(KeeperPlan, ASecondChangeWhilePuttingBackEndsItAndTheNewSetSettles) {
  Plan plan;
  StartAndSettle(plan);
  plan.monitors = kSmall;
  const auto changed = plan.At(2'300ms, MonitorsRead{kSmall});
  EXPECT_TRUE(Has(changed, "stop putting back")) << Joined(changed);
  EXPECT_TRUE(Has(changed, "log The monitors changed: " + kSmall.Name())) << Joined(changed);
  // The old round's end, told late (it was under way in a bounded call), counts for nothing.
  const auto late = plan.At(2'400ms, AllFound(plan.putBacks[0]));
  EXPECT_FALSE(Has(late, "log Put back")) << Joined(late);
  EXPECT_EQ(plan.wakeAt(), 4'300ms);
  const auto settled = plan.RunUntil(4'300ms);
  EXPECT_TRUE(Has(settled, "log The monitors settled: " + kSmall.Name())) << Joined(settled);
  EXPECT_TRUE(Has(settled, "gather")) << Joined(settled);
  EXPECT_EQ(plan.putBacks.size(), 1u);
  EXPECT_FALSE(plan.files.contains(kSmall.Name()));
  EXPECT_EQ(plan.files[kBig.Name()], LayoutOf({Window(1, 10), Window(2, 500)}));
}

// Monitors that go and come back while the windows are put back: a putting back begins afresh once
// they settle, and the end of the one stopped, told late, is not taken for it.
TEST(KeeperPlan, TheEndOfAPuttingBackStoppedIsNotTakenForTheNextOne) {
  Plan plan;
  StartAndSettle(plan);
  plan.monitors = kSmall;
  plan.At(2'300ms, MonitorsRead{kSmall});
  plan.monitors = kBig;
  plan.At(2'400ms, MonitorsRead{kBig});
  plan.RunUntil(4'400ms);
  ASSERT_EQ(plan.putBacks.size(), 2u);
  const auto late = plan.At(4'500ms, PutBackDone{.putBack = 1, .found = {1, 2}});
  EXPECT_TRUE(late.empty()) << Joined(late);
  EXPECT_FALSE(plan.wakeAt()) << "the next round was set going by the stopped one's end";
  plan.At(4'600ms, AllFound(plan.putBacks[1]));
  EXPECT_EQ(plan.wakeAt(), 5'400ms);
}

TEST(KeeperPlan, AStopEndsAPuttingBackWhereItIsAndWritesWhatWasKept) {
  struct Case {
    KeeperCommand command;
    const char* log;
  };
  const Case cases[] = {
      {KeeperCommand::kStop, "log Stopped keeping the windows"},
      {KeeperCommand::kClose, "log Stopped keeping the windows: asked to close"},
      {KeeperCommand::kSessionEnds, "log Stopped keeping the windows: the session ends"},
  };
  for (const Case& c : cases) {
    Plan plan;
    StartAndKeep(plan);
    // A window moved, kept, and not written yet: the last write was less than 5 s ago.
    plan.desktop = {Window(1, 10), Window(2, 700)};
    plan.At(6'000ms, WindowsToldOf{{2}});
    plan.RunUntil(8'400ms);
    ASSERT_EQ(plan.files[kBig.Name()].at(2).frame.left, 500);
    ASSERT_TRUE(plan.At(8'500ms, CommandGiven{KeeperCommand::kPutBackNow}).size() >= 2);
    const auto stopped = plan.At(8'600ms, CommandGiven{c.command});
    EXPECT_EQ(stopped.front(), "stop putting back") << Joined(stopped);
    EXPECT_TRUE(Has(stopped, "write " + kBig.Name())) << Joined(stopped);
    EXPECT_TRUE(Has(stopped, c.log)) << Joined(stopped);
    EXPECT_EQ(stopped.back(), "quit") << Joined(stopped);
    EXPECT_EQ(plan.files[kBig.Name()].at(2).frame.left, 700);
    EXPECT_TRUE((*plan).Stopped());
    EXPECT_FALSE(plan.wakeAt());
    EXPECT_TRUE(plan.At(9'000ms, AllFound(plan.putBacks.back())).empty());
    EXPECT_TRUE(plan.At(9'000ms, MonitorsRead{kSmall}).empty());
  }
}

// A file another program holds, a full disk or a folder gone: each failure is told once, tried
// again every 5 s and at the stop, and its end told.
TEST(KeeperPlan, AWriteThatFailsIsTriedAgainUntilItIsWritten) {
  Plan plan;
  StartAndKeep(plan);
  plan.writeFailure = "C:\\k\\x.txt: could not be written: the disk is full";
  plan.desktop = {Window(1, 10), Window(2, 700)};
  plan.At(6'000ms, WindowsToldOf{{2}});
  const auto failed = plan.RunUntil(10'500ms);
  EXPECT_TRUE(Has(failed, "log C:\\k\\x.txt: could not be written: the disk is full; it is tried"))
      << Joined(failed);
  const auto again = plan.RunUntil(25'000ms);
  EXPECT_GE(std::ranges::count_if(again, [](const auto& t) { return t.starts_with("write"); }), 2)
      << Joined(again);
  EXPECT_FALSE(Has(again, "log C:")) << "told once:\n" << Joined(again);
  plan.writeFailure.reset();
  const auto written = plan.RunUntil(31'000ms);
  EXPECT_TRUE(Has(written, "log The layout of " + kBig.Name() + " is written again"))
      << Joined(written);
  EXPECT_EQ(plan.files[kBig.Name()].at(2).frame.left, 700);
  // Written: nothing more to write until something changes.
  EXPECT_FALSE(Has(plan.RunUntil(60'000ms), "write"));
}

TEST(KeeperPlan, AtTheStopAFailedWriteOfASetThatWentIsTriedAgain) {
  Plan plan;
  StartAndKeep(plan);
  plan.writeFailure = "gone";
  plan.desktop = {Window(1, 10), Window(2, 700)};
  plan.At(6'000ms, WindowsToldOf{{2}});
  plan.RunUntil(8'400ms);
  plan.monitors = kSmall;
  plan.At(8'500ms, MonitorsRead{kSmall});
  plan.writeFailure.reset();
  const auto stopped = plan.At(9'000ms, CommandGiven{KeeperCommand::kStop});
  EXPECT_TRUE(Has(stopped, "write " + kBig.Name() + ": 2")) << Joined(stopped);
  EXPECT_EQ(plan.files[kBig.Name()].at(2).frame.left, 700);
}

// A file that another program has open is read again once it lets go, never taken for damaged;
// the monitors settle only once it is read.
TEST(KeeperPlan, AFileInUseIsReadAgainAndTheSetSettlesOnceItIs) {
  Plan plan;
  plan.files[kBig.Name()] = LayoutOf({Window(1, 10)});
  plan.inUse[kBig.Name()] = "The process cannot access the file";
  const auto start = plan.At(0ms, MonitorsRead{kBig});
  EXPECT_TRUE(Has(start, "log The layout of " + kBig.Name() + " cannot be read now"))
      << Joined(start);
  const auto waiting = plan.RunUntil(4'999ms);
  EXPECT_FALSE(Has(waiting, "log The monitors settled")) << Joined(waiting);
  EXPECT_FALSE(Has(waiting, "gather")) << Joined(waiting);
  const auto stillInUse = plan.RunUntil(5'000ms);
  EXPECT_TRUE(Has(stillInUse, "read " + kBig.Name())) << Joined(stillInUse);
  EXPECT_FALSE(Has(stillInUse, "log The layout")) << "told once:\n" << Joined(stillInUse);
  plan.inUse.clear();
  const auto read = plan.RunUntil(10'000ms);
  EXPECT_TRUE(Has(read, "log The layout of " + kBig.Name() + " is read now")) << Joined(read);
  EXPECT_TRUE(Has(read, "log The monitors settled")) << Joined(read);
  ASSERT_EQ(plan.putBacks.size(), 1u);
  EXPECT_EQ(plan.putBacks[0].lines.size(), 1u);
}

// All displays off, or monitors read in the middle of a change: no set, nothing settles.
TEST(KeeperPlan, NoMonitorIsNoSetOfMonitors) {
  Plan plan;
  plan.monitors = kNone;
  const auto start = plan.At(0ms, MonitorsRead{kNone});
  EXPECT_FALSE(Has(start, "read")) << Joined(start);
  EXPECT_TRUE(Has(start, "log No monitor is on")) << Joined(start);
  EXPECT_FALSE(plan.wakeAt());
  EXPECT_TRUE(plan.At(60'000ms, MonitorsRead{kNone}).empty());
  EXPECT_EQ((*plan).KeptWindows(), 0u);
  plan.monitors = kBig;
  plan.At(61'000ms, MonitorsRead{kBig});
  EXPECT_TRUE(Has(plan.RunUntil(63'000ms), "log The monitors settled: " + kBig.Name()));

  // The monitors going off while keeping: the set's unwritten places go to its file first.
  Plan keeping;
  StartAndKeep(keeping);
  keeping.desktop = {Window(1, 10), Window(2, 700)};
  keeping.At(6'000ms, WindowsToldOf{{2}});
  keeping.RunUntil(8'400ms);
  keeping.monitors = kNone;
  const auto off = keeping.At(8'500ms, MonitorsRead{kNone});
  EXPECT_TRUE(Has(off, "write " + kBig.Name())) << Joined(off);
  EXPECT_TRUE(Has(off, "log No monitor is on")) << Joined(off);
  EXPECT_FALSE(Has(keeping.RunUntil(60'000ms), "look")) << "nothing is looked at with no set";
}

// The third round catches a window the system moved once more between the first round and it.
TEST(KeeperPlan, ThePuttingBackAtThreeSecondsTakesWhatOnlyItFound) {
  Plan plan;
  StartAndSettle(plan);
  PutBackDone first{.putBack = 1, .found = {1, std::nullopt}};
  plan.At(2'100ms, first);
  plan.RunUntil(3'000ms);
  plan.At(3'100ms, PutBackDone{.putBack = 2, .found = {std::nullopt, std::nullopt}});
  plan.RunUntil(5'000ms);
  ASSERT_EQ(plan.putBacks.size(), 3u);
  const auto last = plan.At(5'100ms, PutBackDone{.putBack = 3, .found = {std::nullopt, 22}});
  EXPECT_TRUE(Has(last, "log Put back; keeping 2 windows")) << Joined(last);
  EXPECT_EQ(plan.files[kBig.Name()].size(), 2u);
  EXPECT_TRUE(plan.files[kBig.Name()].contains(22));
}

TEST(KeeperPlan, ALineWhoseWindowIsNotFoundInAnyRoundIsDropped) {
  Plan plan;
  StartAndSettle(plan);
  for (int round = 1; round <= 3; ++round) {
    const auto done =
        plan.At(plan.now(), PutBackDone{.putBack = round, .found = {1, std::nullopt}});
    if (round == 3) {
      EXPECT_TRUE(Has(done, "log No window of notepad.exe is titled \"Notes 2\": dropped"))
          << Joined(done);
    } else {
      plan.RunUntil(*plan.wakeAt());
    }
  }
  EXPECT_EQ(plan.files[kBig.Name()], LayoutOf({Window(1, 10)}));
}

// Only from keeping; while the monitors settle or the windows are put back, it waits for that.
TEST(KeeperPlan, TheMenusPutBackIsOneRoundAndKeepingGoesOn) {
  Plan plan;
  plan.At(0ms, MonitorsRead{kBig});
  EXPECT_TRUE(Has(plan.At(500ms, CommandGiven{KeeperCommand::kPutBackNow}),
                  "log Asked to put the windows back while the monitors settle"));
  Plan keeping;
  StartAndKeep(keeping);
  const auto asked = keeping.At(9'000ms, CommandGiven{KeeperCommand::kPutBackNow});
  EXPECT_TRUE(Has(asked, "put back #4: 2")) << Joined(asked);
  EXPECT_TRUE(Has(keeping.At(9'100ms, CommandGiven{KeeperCommand::kPutBackNow}),
                  "log Asked to put the windows back while they are put back already"));
  const auto done = keeping.At(9'500ms, AllFound(keeping.putBacks.back()));
  EXPECT_TRUE(Has(done, "log Put back, as asked")) << Joined(done);
  EXPECT_TRUE(Has(done, "look at every window")) << Joined(done);
  EXPECT_TRUE(keeping.RunUntil(20'000ms).size() > 0);
  EXPECT_EQ(keeping.putBacks.size(), 4u) << "one round only";
}

TEST(KeeperPlan, TheOtherCommandsAreCarriedOutAsTheyCome) {
  Plan plan;
  plan.At(0ms, MonitorsRead{kBig});
  EXPECT_TRUE(Has(plan.At(100ms, CommandGiven{KeeperCommand::kGatherNow}), "gather"));
  EXPECT_TRUE(Has(plan.At(200ms, CommandGiven{KeeperCommand::kOpenPellmora}), "open"));
}

// The user's own moves: kept once they have stood for the settle time; a layout's file written at
// most every 5 s, and a set whose last window closed written as such.
TEST(KeeperPlan, KeepsWhatTheUserDoesAndWritesItAtMostEveryFiveSeconds) {
  Plan plan;
  StartAndKeep(plan);
  const KeeperTime start = 12'000ms;  // the first write, as keeping started, 5 s and more before
  plan.RunUntil(start);
  plan.desktop = {Window(1, 10), Window(2, 700)};
  plan.At(start, WindowsToldOf{{2}});
  EXPECT_EQ(plan.wakeAt(), start + kGatherChangesFor);
  const auto looked = plan.RunUntil(start + kGatherChangesFor);
  EXPECT_TRUE(Has(looked, "look at 0x2")) << Joined(looked);
  EXPECT_FALSE(Has(plan.RunUntil(start + kGatherChangesFor + 1'999ms), "write"));
  EXPECT_TRUE(Has(plan.RunUntil(start + kGatherChangesFor + 2'000ms), "write " + kBig.Name()));
  // Moved again at once: written 5 s after the last write.
  plan.RunUntil(start + 2'300ms);
  plan.desktop = {Window(1, 10), Window(2, 900)};
  plan.At(start + 2'300ms, WindowsToldOf{{2}});
  const auto second = plan.RunUntil(start + kGatherChangesFor + 6'999ms);
  EXPECT_FALSE(Has(second, "write")) << Joined(second);
  EXPECT_TRUE(Has(plan.RunUntil(start + kGatherChangesFor + 7'000ms), "write"));
  EXPECT_EQ(plan.files[kBig.Name()].at(2).frame.left, 900);
  // Every window closed: an empty layout is written, which the folder keeps as no file.
  plan.desktop.clear();
  plan.At(start + 8'000ms, WindowsToldOf{{1, 2}});
  plan.RunUntil(start + 20'000ms);
  EXPECT_TRUE(plan.written.empty());
  EXPECT_EQ((*plan).KeptWindows(), 0u);
}

// A program gone to the notification area, or a window on another virtual desktop, is no window
// closed: it keeps its line while its set stands.
TEST(KeeperPlan, AHiddenWindowKeepsItsLine) {
  Plan plan;
  StartAndKeep(plan);
  plan.RunUntil(12'000ms);
  plan.desktop = {Window(1, 10)};
  plan.hiddenWindows = {2};
  plan.At(12'000ms, WindowsToldOf{{2}});
  plan.RunUntil(60'000ms);
  EXPECT_EQ((*plan).KeptWindows(), 2u);
  EXPECT_EQ(plan.files[kBig.Name()].at(2).frame.left, 500);
  // Closed for real: dropped once that has stood for the settle time.
  plan.hiddenWindows.clear();
  plan.At(61'000ms, WindowsToldOf{{2}});
  plan.RunUntil(120'000ms);
  EXPECT_EQ((*plan).KeptWindows(), 1u);
}

// A title that changes faster than the settle time (a clock, a count of mails) does not keep a
// window's place from counting; the title is taken as it is then.
TEST(KeeperPlan, APlaceCountsWhateverTheTitleDoes) {
  Plan plan;
  StartAndKeep(plan);
  plan.RunUntil(12'000ms);
  for (int tick = 0; tick < 20; ++tick) {
    const KeeperTime at = 12'000ms + tick * 300ms;
    plan.RunUntil(at);
    WindowDetails ticking = Window(2, 700);
    ticking.title = "Clock " + std::to_string(tick);
    plan.desktop = {Window(1, 10), ticking};
    plan.At(at, WindowsToldOf{{2}});
  }
  plan.RunUntil(30'000ms);
  ASSERT_TRUE(plan.files[kBig.Name()].contains(2));
  EXPECT_EQ(plan.files[kBig.Name()].at(2).frame.left, 700);
  EXPECT_TRUE(plan.files[kBig.Name()].at(2).title.starts_with("Clock "));
}

// A window dragged across the screen tells of every step: what the system tells is read a moment
// after the first of it, however much more comes meanwhile.
TEST(KeeperPlan, ReadsWhatTheSystemToldAMomentAfterTheFirstOfIt) {
  Plan plan;
  StartAndKeep(plan);
  plan.RunUntil(12'000ms);
  std::vector<std::string> told;
  for (KeeperTime at = 12'000ms; at < 12'000ms + kGatherChangesFor; at += 50ms) {
    const auto step = plan.At(at, WindowsToldOf{{2}});
    told.insert(told.end(), step.begin(), step.end());
  }
  EXPECT_FALSE(Has(told, "look at 0x2")) << Joined(told);
  EXPECT_TRUE(Has(plan.At(12'000ms + kGatherChangesFor, WindowsToldOf{{2}}), "look at 0x2"));
}

TEST(KeeperPlan, WithoutAFolderNothingIsReadOrWritten) {
  Plan plan(false);
  plan.desktop = {Window(7, 30)};
  std::vector<std::string> told = plan.At(0ms, MonitorsRead{kBig});
  const auto more = plan.RunUntil(30'000ms);
  told.insert(told.end(), more.begin(), more.end());
  EXPECT_FALSE(Has(told, "read")) << Joined(told);
  EXPECT_FALSE(Has(told, "write")) << Joined(told);
  EXPECT_EQ((*plan).KeptWindows(), 1u);
}

// Where the system tells nothing, the foreground window, and the one before it, every 2 s; every
// window after a pause a thousand times the last such look.
TEST(KeeperPlan, LooksAtTheForegroundEverySettleTimeAndAtEveryWindowAsPaced) {
  Plan plan;
  plan.lookTook = 3ms;  // a pause of 3 s before the next look at every window
  plan.desktop = {Window(1, 10), Window(2, 500)};
  StartAndKeep(plan);
  const KeeperTime keeping = 5'000ms;
  const auto next = plan.RunUntil(keeping + kSettleTime);
  EXPECT_TRUE(Has(next, "look at +foreground")) << Joined(next);
  EXPECT_FALSE(Has(next, "look at every window")) << Joined(next);
  EXPECT_TRUE(Has(plan.RunUntil(keeping + 3s), "look at every window"));
}

}  // namespace
}  // namespace pellmora::core
