#include "commands/restore_command.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "commands/layout_file.h"
#include "commands/window_wait.h"
#include "core/gather.h"
#include "core/layout_match.h"
#include "core/saved_layout.h"
#include "forms/text.h"
#include "text/telling.h"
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

// Puts back the windows of a layout, line by line; a line's window found once is never looked
// for again, and never taken by another line.
class Restorer {
 public:
  Restorer(std::vector<core::SavedWindow> lines, OutputRouter& output)
      : pending_(std::move(lines)), output_(output) {}

  // Puts back the window of each pending line that the list shows now.
  void PutBackThoseShown() {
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
    for (ListedWindow& w : ListedWindows()) {
      if (taken_.contains(w.window)) {
        continue;
      }
      core::ShownWindow candidate{.handle = HandleValueOf(w.window),
                                  .program = {},
                                  .title = WideToUtf8(TitleAsWritten(w.ShownTitle()))};
      if (!handles.contains(candidate.handle) && !titles.contains(candidate.title)) {
        continue;
      }
      candidate.program = WideToUtf8(ProgramFileOf(w.window));
      shown.push_back(std::move(candidate));
      listed.push_back(std::move(w));
    }
    const std::vector<std::optional<std::size_t>> matches =
        core::MatchSavedWindows(pending_, shown, ProgramKey);
    std::vector<core::SavedWindow> stillPending;
    std::optional<std::vector<core::ScreenRect>> workAreas;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      if (!matches[i]) {
        stillPending.push_back(std::move(pending_[i]));
        continue;
      }
      const ListedWindow& window = listed[*matches[i]];
      if (!workAreas) {
        workAreas = WorkAreas();
      }
      if (PutBack(window, pending_[i].details, *workAreas)) {
        taken_.insert(window.window);
      } else {
        stillPending.push_back(std::move(pending_[i]));
      }
    }
    pending_ = std::move(stillPending);
  }

  bool Done() const { return pending_.empty(); }

  // Tells each line whose window was not there; what the whole layout came to.
  Outcome Finish() {
    for (const core::SavedWindow& line : pending_) {
      worst_ = Worse(worst_, Tell(NotThere(line.details), output_));
    }
    return worst_;
  }

 private:
  // Whether the window was there to be put back: false when it closed meanwhile.
  bool PutBack(const ListedWindow& listed, const core::WindowDetails& saved,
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
      worst_ =
          Worse(worst_, Tell(HappenedOf(placed, TitleAsWritten(listed.ShownTitle())), output_));
    } else if (const std::optional<core::WindowDetails> now = DetailsOf(listed)) {
      Tell(Happened::Of(Outcome::kPutBack, Utf8ToWide(core::DetailsLine(*now))), output_);
    }
    return true;
  }

  std::vector<core::SavedWindow> pending_;
  std::unordered_set<HWND> taken_;
  OutputRouter& output_;
  Outcome worst_ = Outcome::kDone;
};

// Where a fault in the layout is: "<file>:<line>", or the file alone.
std::wstring Where(const core::RestoreCommand& restore, int line) {
  std::wstring where = restore.file == "-" ? L"standard input" : Utf8ToWide(restore.file);
  if (line > 0) {
    where += L":" + pellmora::forms::DecimalText(line);
  }
  return where;
}

}  // namespace

Outcome RestoreLayout(const core::RestoreCommand& restore, OutputRouter& output) {
  const auto unreadable = [&](int line, std::string_view reason) {
    Happened happened = Happened::Because(Outcome::kLayoutUnreadable, Utf8ToWide(reason));
    happened.name = Where(restore, line);
    return Tell(happened, output);
  };
  auto bytes = ReadLayoutFile(restore.file);
  if (const auto* fault = std::get_if<UnreadableLayout>(&bytes)) {
    return unreadable(0, fault->reason);
  }
  core::LayoutReading reading = core::ReadSavedLayout(std::get<std::string>(bytes));
  if (const auto* fault = std::get_if<core::LayoutFault>(&reading)) {
    return unreadable(fault->line, fault->reason);
  }

  Restorer restorer(std::move(std::get<std::vector<core::SavedWindow>>(reading)), output);
  WaitForWindow(restore.wait, [&] {
    restorer.PutBackThoseShown();
    return restorer.Done();
  });
  return restorer.Finish();
}
