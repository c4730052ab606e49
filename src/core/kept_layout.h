#pragma once

// What the keeper takes for the user's own layout of a set of monitors: a window's place counts
// once the monitors have stood unchanged for the settle time since the window got there, so that
// what the system does to windows in the seconds around a change of monitors is never kept.

#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "core/look_schedule.h"
#include "core/saved_layout.h"
#include "core/window_details.h"

namespace pellmora::core {

// Time on one clock, from any start.
using KeeperTime = std::chrono::milliseconds;

// How long the monitors stand unchanged before they count as settled, and how long a window
// stays where it is before its place is kept.
inline constexpr KeeperTime kSettleTime{2'000};

// After monitors settle, windows are put back at once, then again this long after, for those the
// system moved once more in the meantime; then keeping starts again.
inline constexpr KeeperTime kPutBackAgainAfter[] = {KeeperTime{1'000}, KeeperTime{3'000}};

// Where the system tells nothing of other programs' windows (Wine), the keeper looks for itself,
// and every question it asks about another program's window is a request to the window manager.
// The window in the foreground, and the one before it, are looked at every settle time: what the
// user moves is kept as soon as it may count. Every window is looked at after a pause 1,000
// times as long as the last such look, so that looking takes about 0.1 % of the time; the
// settle time at the least (a small desktop), a minute at the most (thousands of windows).
inline constexpr LookPace kEveryWindowPace{
    .timesLook = 1000, .shortest = kSettleTime, .longest = std::chrono::milliseconds(60'000)};
inline constexpr KeeperTime kLookAtActiveEvery = kSettleTime;

// Whether what has been so since `since` counts at `now`, the monitors standing as they are since
// `monitorsSince`: it began with them as they are, and has lasted the settle time.
bool IsSettled(KeeperTime since, KeeperTime monitorsSince, KeeperTime now);

// One set of monitors' layout: each window's line as --list --details writes it, by its handle.
using KeptLayout = std::map<WindowHandleValue, WindowDetails>;

// The lines of a layout as a saved layout holds them, in the order of their handles.
std::vector<SavedWindow> LinesOf(const KeptLayout& layout);

// The layout once its lines were put back: each line that found its window, under that window's
// handle (a layout read from a file names the handles of another session); a line whose window
// is not there is dropped.
KeptLayout AfterPuttingBack(std::span<const SavedWindow> lines,
                            std::span<const std::optional<WindowHandleValue>> found);

// What the keeper has seen of the windows since their places were last kept.
class LayoutRecorder {
 public:
  // What a look saw at `now`: `windows` as they are. With `wholeDesktop`, every listed window was
  // looked at, and one of `layout` that was not seen has gone, unless it is `stillThere`: a
  // window hidden (a program in the notification area) or on another virtual desktop keeps its
  // line. A window's place and state count; its title is taken as it is when they are, so that a
  // title that changes all the time (a clock, a count of mails) never keeps a place from counting.
  void Saw(std::span<const WindowDetails> windows, bool wholeDesktop, const KeptLayout& layout,
           KeeperTime now, std::span<const WindowHandleValue> stillThere = {});
  // A window the system said has gone.
  void SawGone(WindowHandleValue window, const KeptLayout& layout, KeeperTime now);

  // Takes into `layout` each window's place, or its going, that has settled; true when the
  // layout changed.
  bool TakeSettled(KeeperTime monitorsSince, KeeperTime now, KeptLayout& layout);

  // When the first of what was seen settles, with the monitors as they are since
  // `monitorsSince`; nothing when nothing waits.
  std::optional<KeeperTime> NextSettling(KeeperTime monitorsSince) const;

  // The monitors changed: nothing seen so far is the user's doing.
  void Forget() { sightings_.clear(); }

 private:
  struct Sighting {
    std::optional<WindowDetails> details;  // nothing: the window has gone
    KeeperTime since;
  };
  void See(WindowHandleValue window, std::optional<WindowDetails> details, const KeptLayout& layout,
           KeeperTime now);

  std::map<WindowHandleValue, Sighting> sightings_;
};

}  // namespace pellmora::core
