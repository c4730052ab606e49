#include "core/keeper_plan.h"

// The plan's rules for putting a set's layout back: three rounds once the monitors settle (or one,
// when the menu asks), each answered in its own number, ended by any change of monitors.

namespace pellmora::core {

std::string WindowsCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " window" : " windows");
}

void KeeperPlan::EndPuttingBack() {
  if (putBack_.underWay) {
    Emit(StopPuttingBack{});
  }
  putBack_ = Round{};
}

void KeeperPlan::Settled(KeeperTime now) {
  Kept& current = Current();
  Log("The monitors settled: " + monitors_.Name());
  if (current.layout.empty()) {
    Log("Nothing is kept for these monitors yet: lost windows are brought onto the screen, and "
        "keeping starts");
    Emit(GatherLost{});
    StartKeeping(now);
    return;
  }
  Log("Putting back " + WindowsCount(current.layout.size()));
  StartPuttingBack(LinesOf(current.layout), false);
  putBack_.settledAt = now;
}

void KeeperPlan::StartPuttingBack(std::vector<SavedWindow> lines, bool asked) {
  putBack_ = Round{};
  putBack_.number = ++putBacks_;
  putBack_.asked = asked;
  putBack_.underWay = true;
  putBack_.found.assign(lines.size(), std::nullopt);
  putBack_.lines = std::move(lines);
  phase_ = Phase::kPuttingBack;
  Emit(PutBack{.putBack = putBack_.number, .lines = putBack_.lines});
}

void KeeperPlan::On(const PutBackDone& event, KeeperTime now) {
  if (phase_ != Phase::kPuttingBack || !putBack_.underWay || event.putBack != putBack_.number) {
    return;  // one ended or stopped since: what it found counts for nothing
  }
  putBack_.underWay = false;
  ++putBack_.round;
  for (std::size_t i = 0; i < putBack_.found.size() && i < event.found.size(); ++i) {
    if (event.found[i]) {
      putBack_.found[i] = event.found[i];
    }
  }
  if (putBack_.asked) {
    Log("Put back, as asked");
    putBack_ = Round{};
    StartKeeping(now);
    return;
  }
  if (putBack_.round > std::size(kPutBackAgainAfter)) {
    FinishPuttingBack(now);
  }
}

void KeeperPlan::FinishPuttingBack(KeeperTime now) {
  for (std::size_t i = 0; i < putBack_.lines.size(); ++i) {
    if (!putBack_.found[i]) {
      const WindowDetails& line = putBack_.lines[i].details;
      Log("No window of " + line.program + " is titled \"" + line.title +
          "\": dropped from the layout");
    }
  }
  Kept& current = Current();
  current.layout = AfterPuttingBack(putBack_.lines, putBack_.found);
  Changed(current);
  putBack_ = Round{};
  Log("Put back; keeping " + WindowsCount(current.layout.size()));
  StartKeeping(now);
}

}  // namespace pellmora::core
