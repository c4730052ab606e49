#include "layouts/layout_restorer.h"

#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/gather.h"
#include "core/layout_match.h"
#include "forms/text.h"
#include "windows/move_operation.h"
#include "windows/title_match.h"
#include "windows/window_facts.h"
#include "windows/window_listing.h"
#include "windows/window_move.h"

namespace {

namespace core = pellmora::core;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;

// The matcher's key of a program's file name, in UTF-8.
std::string ProgramKey(std::string_view program) {
  return WideToUtf8(ProgramNameKey(Utf8ToWide(program)));
}

// Where a line's window goes: its saved frame, or for a normal window whose frame no monitor
// shows any more, that frame brought inside the nearest work area as --gather brings it.
core::ScreenRect TargetFrame(const core::WindowDetails& saved,
                             const std::vector<core::ScreenRect>& workAreas) {
  core::ScreenRect frame = saved.frame;
  if (saved.state != core::WindowState::kNormal) {
    return frame;
  }
  if (const std::optional<core::ScreenPoint> inside = core::GatheredPosition(frame, workAreas)) {
    frame = core::MovedTo(saved.frame, *inside);
  }
  return frame;
}

Happened NotThere(const core::WindowDetails& saved) {
  if (saved.program.empty()) {
    return Happened::Of(Outcome::kNoWindowTitled, Utf8ToWide(saved.title));
  }
  Happened happened = Happened::Of(Outcome::kNotThere, Utf8ToWide(saved.title));
  happened.program = Utf8ToWide(saved.program);
  return happened;
}

}  // namespace

LayoutRestorer::LayoutRestorer(std::vector<core::SavedWindow> lines, Teller tell, MayPlace mayPlace)
    : pending_(std::move(lines)),
      found_(pending_.size()),
      tell_(std::move(tell)),
      mayPlace_(std::move(mayPlace)) {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    pendingIndex_.push_back(i);
  }
}

void LayoutRestorer::PutBackThoseShown() {
  FindThoseShown();
  PutBackFound(std::numeric_limits<ULONGLONG>::max());
}

void LayoutRestorer::FindThoseShown() {
  toPutBack_.clear();
  nextToPutBack_ = 0;
  putBack_.assign(pending_.size(), 0);
  workAreas_.reset();
  // Only a window with a pending line's handle or title can be one of the layout's, and only
  // for those is the program asked: on a desktop of thousands of windows, a look that asked
  // every window's program would cost a wait far more than it needs.
  std::unordered_set<core::WindowHandleValue> handles;
  std::unordered_set<std::string_view> titles;
  for (const core::SavedWindow& line : pending_) {
    handles.insert(line.details.handle);
    titles.insert(line.details.title);
  }
  std::vector<ListedWindow> listed;
  std::vector<core::ShownWindow> shown;
  // A program of many windows is asked for its file once.
  std::unordered_map<DWORD, std::string> programs;
  for (ListedWindow& w : ListedWindows()) {
    if (taken_.contains(HandleValueOf(w.window))) {
      continue;
    }
    core::ShownWindow candidate{.handle = HandleValueOf(w.window),
                                .program = {},
                                .title = WideToUtf8(TitleAsWritten(w.ShownTitle()))};
    if (!handles.contains(candidate.handle) && !titles.contains(candidate.title)) {
      continue;
    }
    auto [known, added] = programs.try_emplace(w.process);
    if (added) {
      known->second = WideToUtf8(ProgramFileOf(w));
    }
    candidate.program = known->second;
    shown.push_back(std::move(candidate));
    listed.push_back(std::move(w));
  }
  const std::vector<std::optional<std::size_t>> matches =
      core::MatchSavedWindows(pending_, shown, ProgramKey);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (matches[i]) {
      toPutBack_.push_back({i, listed[*matches[i]]});
    }
  }
}

bool LayoutRestorer::PutBackFound(ULONGLONG until) {
  for (bool first = true; nextToPutBack_ < toPutBack_.size(); first = false) {
    if (!first && GetTickCount64() >= until) {
      return false;
    }
    const WindowFound& found = toPutBack_[nextToPutBack_++];
    const HWND window = found.window.window;
    // A window the user is dragging, or one taken by a line meanwhile, waits for a later look.
    if ((mayPlace_ && !mayPlace_(window)) || taken_.contains(HandleValueOf(window))) {
      continue;
    }
    if (!workAreas_) {
      workAreas_ = WorkAreas();
    }
    if (PutBack(found.window, pending_[found.line].details, *workAreas_)) {
      taken_.insert(HandleValueOf(window));
      found_[pendingIndex_[found.line]] = HandleValueOf(window);
      putBack_[found.line] = 1;
    }
  }
  std::vector<core::SavedWindow> stillPending;
  std::vector<std::size_t> stillPendingIndex;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!putBack_[i]) {
      stillPending.push_back(std::move(pending_[i]));
      stillPendingIndex.push_back(pendingIndex_[i]);
    }
  }
  pending_ = std::move(stillPending);
  pendingIndex_ = std::move(stillPendingIndex);
  toPutBack_.clear();
  nextToPutBack_ = 0;
  putBack_.assign(pending_.size(), 0);
  return true;
}

Outcome LayoutRestorer::Finish() {
  for (const core::SavedWindow& line : pending_) {
    worst_ = Worse(worst_, tell_(NotThere(line.details)));
  }
  return worst_;
}

bool LayoutRestorer::PutBack(const ListedWindow& listed, const core::WindowDetails& saved,
                             const std::vector<core::ScreenRect>& workAreas) {
  const core::ScreenRect frame = TargetFrame(saved, workAreas);
  if (IsPlacedAs(listed.window, frame, saved.state)) {
    return true;
  }
  const FrameMove placed = PlaceWindow(listed.window, frame, saved.state);
  if (placed.outcome == Outcome::kGone) {
    return false;
  }
  if (placed.outcome != Outcome::kMoved) {
    worst_ = Worse(worst_, tell_(HappenedOf(placed, TitleAsWritten(listed.ShownTitle()))));
    return true;
  }
  // Told as it is now: listed again, since the placing changed its state.
  const std::optional<ListedWindow> relisted = ListedWindowOf(listed.window);
  if (const std::optional<core::WindowDetails> now =
          relisted ? DetailsOf(*relisted) : std::nullopt) {
    tell_(Happened::Of(Outcome::kPutBack, Utf8ToWide(core::DetailsLine(*now))));
  }
  return true;
}
