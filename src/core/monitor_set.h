#pragma once

// The monitors that stand at a time, as the keeper tells one arrangement from another: each
// monitor's rectangle and work area, in any order.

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
  // "1600x1200 at 0,0 (work 1600x1160 at 0,0) + 1280x1024 at 1600,0 (work 1280x1024 at 1600,0)".
  // Two sets have the same name exactly when they are the same set.
  std::string Name() const;

  friend bool operator==(const MonitorSet&, const MonitorSet&) = default;

 private:
  std::vector<MonitorArea> monitors_;  // in one order, whatever order they came in
};

}  // namespace pellmora::core
