#include "core/keeper_plan.h"

#include <utility>

// The plan's rules for each set's file: read when the set is first needed (again while another
// program holds it), written at most every kWriteEvery once its layout changed, tried again after
// a failure, each kind of failure told once.

namespace pellmora::core {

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
  Emit(ReadLayout{kept.set});
}

bool KeeperPlan::Unwritten(const Kept& kept) const {
  return withFolder_ && kept.known && kept.fileUsable && kept.version != kept.writtenVersion;
}

void KeeperPlan::Write(Kept& kept) {
  Emit(WriteLayout{.set = kept.set, .layout = kept.layout, .version = kept.version});
  kept.writeAt = KeeperTime::max();  // until it is answered
}

void KeeperPlan::Changed(Kept& kept) {
  ++kept.version;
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

}  // namespace pellmora::core
