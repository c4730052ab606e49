#pragma once

// The monitors that stand at a time, as the keeper tells one arrangement from another: each
// monitor's rectangle, in any order. The work areas are left out: Wine reports a monitor's work
// area after a change of mode from the mode before, until the next change (1024x768 with a work
// area 1024x1060, then 1920x1080 with 1920x748), so that a set named by them would never come
// again.

#include <span>
#include <string>
#include <vector>

#include "core/geometry.h"

namespace pellmora::core {

struct MonitorArea {
  ScreenRect bounds;  // the whole monitor
  ScreenRect work;    // without its task bars

  friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

// A set of monitors: the same monitors listed in another order are the same set.
class MonitorSet {
 public:
  MonitorSet() = default;
  explicit MonitorSet(std::span<const MonitorArea> monitors);

  std::span<const MonitorArea> Monitors() const { return monitors_; }
  bool Empty() const { return monitors_.empty(); }

  // One line that names the set, as a user reads it and a file may be named:
  // "1600x1200 at 0,0 + 1280x1024 at 1600,0". Two sets have the same name exactly when they are
  // the same set.
  std::string Name() const;

  friend bool operator==(const MonitorSet& a, const MonitorSet& b) { return a.Name() == b.Name(); }

 private:
  std::vector<MonitorArea> monitors_;  // in one order, whatever order they came in
};

}  // namespace pellmora::core
