#include "core/keeper_plan.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace pellmora::core {

namespace {

std::string Windows(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " window" : " windows");
}

// However many duties come due at once, each is done in a few passes; a bound all the same, so
// that a rule that failed to move its own time on could never hold the keeper.
constexpr int kMostDutiesAtOnce = 64;

}  // namespace

KeeperStep KeeperPlan::Step(const KeeperEvent& event, KeeperTime now) {
  actions_.clear();
  std::visit([&](const auto& happened) { On(happened, now); }, event);
  for (int i = 0; i < kMostDutiesAtOnce && phase_ != Phase::kStopped; ++i) {
    const std::vector<Due> duties = Duties();
    const auto due = std::ranges::find_if(duties, [&](const Due& d) { return d.at <= now; });
    if (due == duties.end()) {
      break;
    }
    Do(*due, now);
  }
  KeeperStep step{.actions = std::move(actions_), .wakeAt = std::nullopt};
  actions_.clear();
  if (phase_ != Phase::kStopped) {
    for (const Due& due : Duties()) {
      step.wakeAt = std::min(step.wakeAt.value_or(due.at), due.at);
    }
  }
  return step;
}

std::vector<KeeperPlan::Due> KeeperPlan::Duties() const {
  std::vector<Due> duties;
  const Kept* current = CurrentOrNull();
  switch (phase_) {
    case Phase::kStarting:
    case Phase::kNoMonitors:
    case Phase::kStopped:
      break;
    case Phase::kSettling:
      if (current && current->known) {
        duties.push_back({monitorsSince_ + kSettleTime, Duty::kSettle, {}});
      } else if (current && current->readAgainAt) {
        duties.push_back({*current->readAgainAt, Duty::kReadAgain, {}});
      }
      break;
    case Phase::kPuttingBack:
      if (!putBack_.underWay && !putBack_.asked && putBack_.round >= 1 &&
          putBack_.round <= std::size(kPutBackAgainAfter)) {
        duties.push_back(
            {putBack_.settledAt + kPutBackAgainAfter[putBack_.round - 1], Duty::kPutBackAgain, {}});
      }
      break;
    case Phase::kKeeping:
      if (!changed_.empty()) {
        duties.push_back({readChangedAt_, Duty::kLookAtChanged, {}});
      }
      if (nextLook_) {
        duties.push_back({*nextLook_, Duty::kLookAtEveryWindow, {}});
      }
      if (nextForegroundLook_) {
        duties.push_back({*nextForegroundLook_, Duty::kLookAtForeground, {}});
      }
      if (const std::optional<KeeperTime> settling = recorder_.NextSettling(keepingSince_)) {
        duties.push_back({*settling, Duty::kTakeSettled, {}});
      }
      break;
  }
  if (phase_ != Phase::kStopped) {
    for (const auto& [name, kept] : kept_) {
      if (Unwritten(kept)) {
        duties.push_back({kept.writeAt, Duty::kWrite, &name});
      }
    }
  }
  return duties;
}

void KeeperPlan::Do(const Due& due, KeeperTime now) {
  switch (due.duty) {
    case Duty::kSettle:
      Settled(now);
      break;
    case Duty::kReadAgain:
      Read(Current());
      break;
    case Duty::kPutBackAgain:
      Log("Putting back the windows moved since");
      putBack_.underWay = true;
      putBack_.number = ++putBacks_;  // an answer to an earlier round is never taken for this one
      actions_.push_back(PutBack{.putBack = putBack_.number, .lines = putBack_.lines});
      break;
    case Duty::kLookAtChanged:
      actions_.push_back(LookAt{.wholeDesktop = false,
                                .foreground = false,
                                .windows = {changed_.begin(), changed_.end()}});
      changed_.clear();
      break;
    case Duty::kLookAtEveryWindow: {
      // It sees the changed windows and the one in the foreground too, and asks after the kept
      // windows that it does not list.
      LookAt look{.wholeDesktop = true, .foreground = true, .windows = {}};
      for (const auto& [handle, details] : Current().layout) {
        look.windows.push_back(handle);
      }
      actions_.push_back(std::move(look));
      changed_.clear();
      nextLook_.reset();
      nextForegroundLook_.reset();
      break;
    }
    case Duty::kLookAtForeground: {
      // The one in the foreground before, too: moved, perhaps, just before the user turned to
      // another.
      LookAt look{.wholeDesktop = false, .foreground = true, .windows = {}};
      if (foreground_) {
        look.windows.push_back(*foreground_);
      }
      actions_.push_back(std::move(look));
      nextForegroundLook_.reset();
      break;
    }
    case Duty::kTakeSettled:
      if (recorder_.TakeSettled(keepingSince_, now, Current().layout)) {
        Changed(Current());
      }
      break;
    case Duty::kWrite:
      Write(kept_.at(*due.set), now);
      break;
  }
}

const KeeperPlan::Kept* KeeperPlan::CurrentOrNull() const {
  if (phase_ == Phase::kStarting || phase_ == Phase::kNoMonitors) {
    return nullptr;
  }
  const auto kept = kept_.find(monitors_.Name());
  return kept == kept_.end() ? nullptr : &kept->second;
}

std::size_t KeeperPlan::KeptWindows() const {
  const Kept* current = CurrentOrNull();
  return current ? current->layout.size() : 0;
}

void KeeperPlan::Log(std::string text) {
  actions_.push_back(LogLine{std::move(text)});
}

KeeperPlan::Kept& KeeperPlan::Record(const MonitorSet& set) {
  auto [at, added] = kept_.try_emplace(set.Name());
  Kept& kept = at->second;
  if (added) {
    kept.set = set;
    kept.known = !withFolder_;
  }
  // A file in use when the set was here before is read again now that it is back.
  if (!kept.known && !kept.reading) {
    Read(kept);
  }
  return kept;
}

void KeeperPlan::Read(Kept& kept) {
  kept.reading = true;
  kept.readAgainAt.reset();
  actions_.push_back(ReadLayout{kept.set});
}

bool KeeperPlan::Unwritten(const Kept& kept) const {
  return withFolder_ && kept.known && kept.fileUsable && kept.version != kept.writtenVersion;
}

void KeeperPlan::Write(Kept& kept, KeeperTime) {
  actions_.push_back(WriteLayout{.set = kept.set, .layout = kept.layout, .version = kept.version});
  kept.writeAt = KeeperTime::max();  // until it is answered
}

void KeeperPlan::Changed(Kept& kept) {
  ++kept.version;
}

void KeeperPlan::EndPuttingBack() {
  if (putBack_.underWay) {
    actions_.push_back(StopPuttingBack{});
  }
  putBack_ = Round{};
}

void KeeperPlan::On(const MonitorsRead& event, KeeperTime now) {
  if (phase_ == Phase::kStopped) {
    return;
  }
  const bool hadMonitors = phase_ != Phase::kStarting && phase_ != Phase::kNoMonitors;
  if (hadMonitors && event.monitors == monitors_) {
    return;
  }
  if (hadMonitors) {
    // Nothing found while putting back for the set that went is taken into any layout, and what
    // was kept of it and not written yet is written now.
    EndPuttingBack();
    if (Kept& leaving = Current(); Unwritten(leaving)) {
      Write(leaving, now);
    }
  }
  recorder_.Forget();
  changed_.clear();
  if (event.monitors.Empty()) {
    if (phase_ != Phase::kNoMonitors) {
      Log("No monitor is on: nothing is kept until one is");
    }
    phase_ = Phase::kNoMonitors;
    return;
  }
  Log((phase_ == Phase::kStarting ? "Keeping the windows; the monitors: "
                                  : "The monitors changed: ") +
      event.monitors.Name());
  monitors_ = event.monitors;
  monitorsSince_ = now;
  phase_ = Phase::kSettling;
  Record(monitors_);
}

void KeeperPlan::On(const LayoutRead& event, KeeperTime now) {
  const auto found = kept_.find(event.set);
  if (found == kept_.end()) {
    return;
  }
  Kept& kept = found->second;
  kept.reading = false;
  switch (event.file) {
    case LayoutFile::kRead:
      kept.layout = event.layout;
      break;
    case LayoutFile::kNone:
    case LayoutFile::kDamaged:
      kept.layout.clear();
      break;
    case LayoutFile::kUnreadable:
      kept.layout.clear();
      kept.fileUsable = false;
      break;
    case LayoutFile::kInUse:
      if (event.reason != kept.readFailure) {
        Log("The layout of " + event.set + " cannot be read now (" + event.reason +
            "); it is read again in 5 seconds, and these monitors settle once it is");
        kept.readFailure = event.reason;
      }
      kept.readAgainAt = now + kWriteEvery;
      return;
  }
  if (!kept.readFailure.empty()) {
    Log("The layout of " + event.set + " is read now");
    kept.readFailure.clear();
  }
  kept.known = true;
}

void KeeperPlan::On(const LayoutWritten& event, KeeperTime now) {
  const auto found = kept_.find(event.set);
  if (found == kept_.end()) {
    return;
  }
  Kept& kept = found->second;
  kept.writeAt = now + kWriteEvery;
  if (!event.failure) {
    kept.writtenVersion = std::max(kept.writtenVersion, event.version);
    if (kept.writeFailure) {
      Log("The layout of " + event.set + " is written again");
      kept.writeFailure.reset();
    }
    return;
  }
  // Each kind of failure is told once, however often it is tried again.
  if (event.failure != kept.writeFailure) {
    Log(*event.failure + "; it is tried again every 5 seconds, and when the keeper stops");
    kept.writeFailure = event.failure;
  }
}

void KeeperPlan::On(const WindowsToldOf& event, KeeperTime now) {
  if (phase_ != Phase::kKeeping || event.windows.empty()) {
    return;
  }
  if (changed_.empty()) {
    readChangedAt_ = now + kGatherChangesFor;
  }
  changed_.insert(event.windows.begin(), event.windows.end());
}

void KeeperPlan::On(const LookDone& event, KeeperTime now) {
  if (phase_ != Phase::kKeeping) {
    return;
  }
  KeptLayout& layout = Current().layout;
  recorder_.Saw(event.seen, event.wholeDesktop, layout, now, event.hidden);
  for (const WindowHandleValue gone : event.gone) {
    recorder_.SawGone(gone, layout, now);
  }
  if (event.atForeground) {
    foreground_ = event.foreground;
    nextForegroundLook_ = now + kLookAtActiveEvery;
  }
  if (event.wholeDesktop) {
    nextLook_ = now + PauseAfterLook(event.took, kEveryWindowPace);
  }
}

void KeeperPlan::Settled(KeeperTime now) {
  Kept& current = Current();
  Log("The monitors settled: " + monitors_.Name());
  if (current.layout.empty()) {
    Log("Nothing is kept for these monitors yet: lost windows are brought onto the screen, and "
        "keeping starts");
    actions_.push_back(GatherLost{});
    StartKeeping(now);
    return;
  }
  Log("Putting back " + Windows(current.layout.size()));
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
  actions_.push_back(PutBack{.putBack = putBack_.number, .lines = putBack_.lines});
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
  Log("Put back; keeping " + Windows(current.layout.size()));
  StartKeeping(now);
}

void KeeperPlan::StartKeeping(KeeperTime now) {
  phase_ = Phase::kKeeping;
  keepingSince_ = now;
  recorder_.Forget();
  changed_.clear();
  nextLook_ = now;
  nextForegroundLook_ = now;
}

void KeeperPlan::On(const CommandGiven& event, KeeperTime now) {
  if (phase_ == Phase::kStopped) {
    return;
  }
  switch (event.command) {
    case KeeperCommand::kPutBackNow:
      switch (phase_) {
        case Phase::kKeeping:
          Log("Putting back " + Windows(Current().layout.size()) + ", as asked");
          StartPuttingBack(LinesOf(Current().layout), true);
          break;
        case Phase::kPuttingBack:
          Log("Asked to put the windows back while they are put back already");
          break;
        case Phase::kSettling:
          Log("Asked to put the windows back while the monitors settle: they are put back then");
          break;
        case Phase::kStarting:
        case Phase::kNoMonitors:
        case Phase::kStopped:
          Log("Asked to put the windows back while no monitor is on: there is nowhere to put "
              "them");
          break;
      }
      break;
    case KeeperCommand::kGatherNow:
      Log("Bringing lost windows onto the screen, as asked");
      actions_.push_back(GatherLost{});
      break;
    case KeeperCommand::kOpenPellmora:
      actions_.push_back(OpenPellmora{});
      break;
    case KeeperCommand::kStop:
    case KeeperCommand::kClose:
    case KeeperCommand::kSessionEnds:
      Stop(event.command, now);
      break;
  }
}

void KeeperPlan::Stop(KeeperCommand why, KeeperTime now) {
  EndPuttingBack();
  // Whatever is not on disk yet goes there now, also what waits to be tried again.
  for (auto& [name, kept] : kept_) {
    if (Unwritten(kept)) {
      Write(kept, now);
    }
  }
  Log(why == KeeperCommand::kSessionEnds ? "Stopped keeping the windows: the session ends"
      : why == KeeperCommand::kClose     ? "Stopped keeping the windows: asked to close"
                                         : "Stopped keeping the windows");
  actions_.push_back(Quit{});
  phase_ = Phase::kStopped;
}

}  // namespace pellmora::core
