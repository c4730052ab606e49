/*
 * Turns looks at windows into a layout that changes only when a difference has lasted. See
 * compares a window with its kept line and holds any difference as a sighting, with the time it
 * began. TakeSettled later moves sightings into the layout, and NextSettling tells when the first
 * of them is due. The layout is the caller's and comes in with each call, so a sighting means
 * something only against the layout it was compared with.
 */
#include "core/kept_layout.h"

#include <set>

namespace pellmora::core {

bool IsSettled(KeeperTime since, KeeperTime monitorsSince, KeeperTime now) {
  // Both bounds are inclusive: with the monitors as they are since 10,000, a place seen since
  // 10,500 counts from 12,500 on, and one seen since 9,900 not at all.
  return since >= monitorsSince && now - since >= kSettleTime;
}

std::vector<SavedWindow> LinesOf(const KeptLayout& layout) {
  std::vector<SavedWindow> lines;
  lines.reserve(layout.size());
  int number = 0;
  for (const auto& [handle, details] : layout) {
    lines.push_back(SavedWindow{.details = details, .line = ++number});
  }
  return lines;
}

KeptLayout AfterPuttingBack(std::span<const SavedWindow> lines,
                            std::span<const std::optional<WindowHandleValue>> found) {
  KeptLayout layout;
  for (std::size_t i = 0; i < lines.size() && i < found.size(); ++i) {
    if (found[i]) {
      WindowDetails details = lines[i].details;
      details.handle = *found[i];
      // The move happens in the assignment, after the key was read from the same details.
      layout[details.handle] = std::move(details);
    }
  }
  return layout;
}

namespace {

// Whether two sightings of a window (nothing: gone) have it in the same place and state.
bool SamePlace(const std::optional<WindowDetails>& a, const std::optional<WindowDetails>& b) {
  if (!a || !b) {
    return !a && !b;
  }
  return a->frame == b->frame && a->state == b->state && a->program == b->program;
}

}  // namespace

void LayoutRecorder::See(WindowHandleValue window, std::optional<WindowDetails> details,
                         const KeptLayout& layout, KeeperTime now) {
  const auto kept = layout.find(window);
  // A window with no line and no details is as kept too: it came and went before it was taken.
  const bool asKept = kept == layout.end() ? !details : SamePlace(kept->second, details);
  if (asKept) {
    // Back where it was kept before what was seen settled: nothing to take.
    sightings_.erase(window);
    return;
  }
  const auto seen = sightings_.find(window);
  if (seen != sightings_.end() && SamePlace(seen->second.details, details)) {
    // The same again: it has been so since it was first seen so. Its title as it is now.
    seen->second.details = std::move(details);
    return;
  }
  // Another place starts the wait anew: at A since 0 and at B since 1,500, the window settles at
  // 3,500.
  sightings_.insert_or_assign(window, Sighting{.details = std::move(details), .since = now});
}

void LayoutRecorder::Saw(std::span<const WindowDetails> windows, bool wholeDesktop,
                         const KeptLayout& layout, KeeperTime now,
                         std::span<const WindowHandleValue> stillThere) {
  std::set<WindowHandleValue> present(stillThere.begin(), stillThere.end());
  for (const WindowDetails& window : windows) {
    present.insert(window.handle);
    See(window.handle, window, layout, now);
  }
  // A look at some of the windows cannot tell that another has gone.
  if (!wholeDesktop) {
    return;
  }
  for (const auto& [handle, details] : layout) {
    if (!present.contains(handle)) {
      See(handle, std::nullopt, layout, now);
    }
  }
  // A new window that went before it settled has no line to remove; left here, its sighting would
  // settle and put it into the layout.
  std::erase_if(sightings_, [&](const auto& sighting) {
    return !present.contains(sighting.first) && !layout.contains(sighting.first);
  });
}

void LayoutRecorder::SawGone(WindowHandleValue window, const KeptLayout& layout, KeeperTime now) {
  See(window, std::nullopt, layout, now);
}

bool LayoutRecorder::TakeSettled(KeeperTime monitorsSince, KeeperTime now, KeptLayout& layout) {
  bool changed = false;
  for (auto it = sightings_.begin(); it != sightings_.end();) {
    const Sighting& sighting = it->second;
    if (!IsSettled(sighting.since, monitorsSince, now)) {
      ++it;
      continue;
    }
    if (sighting.details) {
      layout.insert_or_assign(it->first, *sighting.details);
    } else {
      layout.erase(it->first);
    }
    changed = true;
    // The reference to the sighting dangles from here on, so its details are used first.
    it = sightings_.erase(it);
  }
  return changed;
}

std::optional<KeeperTime> LayoutRecorder::NextSettling(KeeperTime monitorsSince) const {
  std::optional<KeeperTime> next;
  for (const auto& [handle, sighting] : sightings_) {
    // IsSettled refuses these however long they last, so they must not set a time to wake for.
    if (sighting.since < monitorsSince) {
      continue;
    }
    const KeeperTime at = sighting.since + kSettleTime;
    if (!next || at < *next) {
      next = at;
    }
  }
  return next;
}

}  // namespace pellmora::core
