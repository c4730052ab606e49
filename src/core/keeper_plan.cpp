/*
 * Turns one event and the current time into a list of actions and a time to wake again. Step hands
 * the event to the matching On overload, which changes the phase and the kept layouts, then lets
 * Do carry out whatever Duties says is due. Nothing is done to a window or a file here: On, Do and
 * their helpers append to actions_, and answers come back as later events. The phase decides which
 * events count and which duties exist, so windows are looked at, and what a look saw is taken,
 * only while keeping.
 */
#include "core/keeper_plan.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace pellmora::core {

namespace {

// However many duties come due at once, each is done in a few passes; a bound all the same, so
// that a rule that failed to move its own time on could never hold the keeper.
constexpr int kMostDutiesAtOnce = 64;

}  // namespace

// The event comes first, since it can make a duty due at once or take one away. Once stopped, no
// duty is done and no wake time is given.
KeeperStep KeeperPlan::Step(const KeeperEvent& event, KeeperTime now) {
  actions_.clear();
  std::visit([&](const auto& happened) { On(happened, now); }, event);
  for (int i = 0; i < kMostDutiesAtOnce && phase_ != Phase::kStopped; ++i) {
    // Listed afresh on each pass, because the duty just done may have changed the phase or
    // cancelled others.
    const std::vector<Due> duties = Duties();
    const auto due = std::ranges::find_if(duties, [&](const Due& d) { return d.at <= now; });
    if (due == duties.end()) {
      break;
    }
    Do(*due, now);
  }
  KeeperStep step{.actions = std::move(actions_), .wakeAt = std::nullopt};
  // A moved-from vector has no promised content, so it is emptied explicitly.
  actions_.clear();
  if (phase_ != Phase::kStopped) {
    for (const Due& due : Duties()) {
      // The earliest duty wins: with duties at 900 and 700, wakeAt is first 900, then 700. It
      // stays empty when nothing is timed, and then only an event leads on.
      step.wakeAt = std::min(step.wakeAt.value_or(due.at), due.at);
    }
  }
  return step;
}

// Computed from the state alone. Step takes the first entry that is due, not the earliest, so the
// order of the pushes is the order of precedence.
std::vector<KeeperPlan::Due> KeeperPlan::Duties() const {
  std::vector<Due> duties;
  const Kept* current = CurrentOrNull();
  switch (phase_) {
    case Phase::kStarting:
    case Phase::kNoMonitors:
    case Phase::kStopped:
      break;
    case Phase::kSettling:
      // Settling needs the layout. If it becomes known only after the settle time has passed, the
      // duty is due at once; while it is neither known nor to be read again, no time is set.
      if (current && current->known) {
        duties.push_back({monitorsSince_ + kSettleTime, Duty::kSettle, {}});
      } else if (current && current->readAgainAt) {
        duties.push_back({*current->readAgainAt, Duty::kReadAgain, {}});
      }
      break;
    case Phase::kPuttingBack:
      // `round` counts rounds done, so after round 1 the pause is entry 0, and once every pause is
      // used no further round comes due. A round asked for from the menu is never repeated.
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
    // Covers every set, not only the current one, so a write still pending for another set is not
    // forgotten. The key's address stays valid because a map does not move its entries.
    for (const auto& [name, kept] : kept_) {
      if (Unwritten(kept)) {
        duties.push_back({kept.writeAt, Duty::kWrite, &name});
      }
    }
  }
  return duties;
}

// Each duty has to clear or move on the state that made it due, or Step would pick it again on its
// next pass.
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
      // Both times stay empty until LookDone sets them, so a slow look is not asked for a second
      // time while it runs.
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
      Write(kept_.at(*due.set));
      break;
  }
}

// With no monitor on, monitors_ still holds the set that went; the phase check keeps that set from
// passing as the current one.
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

void KeeperPlan::Emit(KeeperAction action) {
  actions_.push_back(std::move(action));
}

void KeeperPlan::Log(std::string text) {
  actions_.push_back(LogLine{std::move(text)});
}

// Reading the same set again changes nothing, so the settle time is not restarted. After a spell
// without monitors even the same set settles anew.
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
    // Has to come before monitors_ is replaced, as Current() finds the record by its name.
    if (Kept& leaving = Current(); Unwritten(leaving)) {
      Write(leaving);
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

void KeeperPlan::On(const WindowsToldOf& event, KeeperTime now) {
  if (phase_ != Phase::kKeeping || event.windows.empty()) {
    return;
  }
  // Only the first change sets the time, so a steady stream cannot put the look off: told at 1000,
  // 1100 and 1200, all are read at 1250.
  if (changed_.empty()) {
    readChangedAt_ = now + kGatherChangesFor;
  }
  changed_.insert(event.windows.begin(), event.windows.end());
}

// An answer that arrives after keeping has ended is dropped. The next times count from the answer,
// not from the request.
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

void KeeperPlan::StartKeeping(KeeperTime now) {
  phase_ = Phase::kKeeping;
  keepingSince_ = now;
  recorder_.Forget();
  changed_.clear();
  // Both looks are due at once, but the one at every window comes first in Duties and cancels the
  // other, so a single LookAt goes out.
  nextLook_ = now;
  nextForegroundLook_ = now;
}

void KeeperPlan::On(const CommandGiven& event, KeeperTime) {
  if (phase_ == Phase::kStopped) {
    return;
  }
  switch (event.command) {
    case KeeperCommand::kPutBackNow:
      switch (phase_) {
        case Phase::kKeeping:
          Log("Putting back " + WindowsCount(Current().layout.size()) + ", as asked");
          // `true` marks the round as asked for, which keeps Duties from adding more rounds.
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
      Stop(event.command);
      break;
  }
}

// Quit is added after the writes, and the phase changes last; from then on commands are ignored,
// so Quit is sent once.
void KeeperPlan::Stop(KeeperCommand why) {
  EndPuttingBack();
  // Whatever is not on disk yet goes there now, also what waits to be tried again.
  for (auto& [name, kept] : kept_) {
    if (Unwritten(kept)) {
      Write(kept);
    }
  }
  Log(why == KeeperCommand::kSessionEnds ? "Stopped keeping the windows: the session ends"
      : why == KeeperCommand::kClose     ? "Stopped keeping the windows: asked to close"
                                         : "Stopped keeping the windows");
  actions_.push_back(Quit{});
  phase_ = Phase::kStopped;
}

}  // namespace pellmora::core
