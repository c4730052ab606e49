#pragma once

// Putting back the windows of a layout, line by line, for --restore and for the keeper.

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/saved_layout.h"
#include "forms/win32.h"
#include "text/outcomes.h"
#include "text/telling.h"
#include "windows/window_listing.h"

// Whether a window may be placed now; a window that may not stays to be put back later.
using MayPlace = std::function<bool(HWND)>;

// Puts back the window each line of a layout stands for (core::MatchSavedWindows): its frame
// (a normal frame that no monitor shows any more brought inside the nearest work area, as
// --gather brings it), its size and its state; a window already so is left as it is. A line's
// window found once is never looked for again, and never taken by another line. Tells the
// details line of each window it changed and each window that did not answer or did not move.
class LayoutRestorer {
 public:
  LayoutRestorer(std::vector<pellmora::core::SavedWindow> lines, Teller tell,
                 MayPlace mayPlace = {});

  // Puts back the window of each pending line that the list shows now.
  void PutBackThoseShown();

  // The same in two halves, for a caller that must answer its own messages meanwhile: finds the
  // windows the list shows now for the pending lines, then puts them back a few at a time, each
  // call until `until` (GetTickCount64) at the most, one window at the least. True once every
  // window found is put back (or left for later, or gone since).
  void FindThoseShown();
  bool PutBackFound(ULONGLONG until);

  bool Done() const { return pending_.empty(); }

  // The lines whose window was not found.
  const std::vector<pellmora::core::SavedWindow>& Pending() const { return pending_; }

  // For each line, in the order given, the window it was found for.
  const std::vector<std::optional<pellmora::core::WindowHandleValue>>& Found() const {
    return found_;
  }

  // Tells each line whose window was not there; what the whole layout came to.
  Outcome Finish();

 private:
  // Whether the window was there to be put back: false when it closed meanwhile.
  bool PutBack(const ListedWindow& listed, const pellmora::core::WindowDetails& saved,
               const std::vector<pellmora::core::ScreenRect>& workAreas);

  // A window found for a pending line, waiting to be put back.
  struct WindowFound {
    std::size_t line;  // in pending_
    ListedWindow window;
  };

  std::vector<pellmora::core::SavedWindow> pending_;
  std::vector<WindowFound> toPutBack_;
  std::size_t nextToPutBack_ = 0;
  // For each pending line: its window was put back. Bytes, not std::vector<bool>, whose bit
  // handling would be a kilobyte of code more.
  std::vector<char> putBack_;
  std::optional<std::vector<pellmora::core::ScreenRect>> workAreas_;
  std::vector<std::size_t> pendingIndex_;  // where each pending line stands among those given
  std::vector<std::optional<pellmora::core::WindowHandleValue>> found_;
  std::unordered_set<pellmora::core::WindowHandleValue> taken_;
  Teller tell_;
  MayPlace mayPlace_;
  Outcome worst_ = Outcome::kDone;
};
