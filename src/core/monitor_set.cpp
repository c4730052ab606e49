#include "core/monitor_set.h"

#include <algorithm>
#include <tuple>

namespace pellmora::core {

namespace {

auto Key(const ScreenRect& r) {
  return std::tuple(r.left, r.top, r.right, r.bottom);
}

// "1600x1200 at 0,0"; sizes in 64 bits, as a rectangle at the edges of the range has them.
std::string AreaText(const ScreenRect& r) {
  return std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + " at " +
         std::to_string(r.left) + "," + std::to_string(r.top);
}

}  // namespace

MonitorSet::MonitorSet(std::span<const MonitorArea> monitors) {
  const auto before = [](const MonitorArea& a, const MonitorArea& b) {
    return std::tuple(Key(a.bounds), Key(a.work)) < std::tuple(Key(b.bounds), Key(b.work));
  };
  // Each in its place as it comes: a desktop has a few monitors, and std::sort's code would be
  // the larger part of this unit.
  monitors_.reserve(monitors.size());
  for (const MonitorArea& monitor : monitors) {
    monitors_.insert(std::ranges::upper_bound(monitors_, monitor, before), monitor);
  }
}

std::string MonitorSet::Name() const {
  std::string name;
  for (const MonitorArea& monitor : monitors_) {
    if (!name.empty()) {
      name += " + ";
    }
    name += AreaText(monitor.bounds);
  }
  return name;
}

}  // namespace pellmora::core
