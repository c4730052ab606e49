#include "layouts/lost_windows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/gather.h"
#include "text/telling.h"
#include "windows/move_operation.h"
#include "windows/title_match.h"
#include "windows/window_facts.h"
#include "windows/window_listing.h"

namespace {

namespace core = pellmora::core;

// What one move of a lost window came to. A window that lands elsewhere than asked (it snaps to
// a grid of its own, say) but where a monitor shows it is brought back all the same, and is
// written where it is.
Happened Gathered(const FrameMove& move, const ListedWindow& listed,
                  const std::vector<core::ScreenRect>& workAreas) {
  std::wstring name = TitleAsWritten(listed.ShownTitle());
  const core::ScreenRect frame = ToScreenRect(move.frame);
  const bool landed = move.outcome == Outcome::kMoved ||
                      (move.outcome == Outcome::kDidNotMove && !core::IsLost(frame, workAreas));
  if (!landed) {
    return HappenedOf(move, std::move(name));
  }
  return Happened::Of(Outcome::kGathered, std::move(name), frame.left, frame.top);
}

}  // namespace

Outcome GatherLostWindows(const Teller& tell) {
  const std::vector<core::ScreenRect> workAreas = WorkAreas();
  Outcome worst = Outcome::kDone;
  for (const ListedWindow& listed : ListedWindows()) {
    // A minimised window is parked off the screen by the system and a maximised one fills
    // its monitor: neither is lost. Pellmora's own windows stay where Pellmora put them.
    if (listed.IsOwn() || StateOfStyle(listed.style) != core::WindowState::kNormal) {
      continue;
    }
    const std::optional<core::ScreenPoint> to =
        core::GatheredPosition(FrameOf(listed.window), workAreas);
    if (!to) {
      continue;
    }
    const FrameMove move = MoveFrameTo(listed.window, to->x, to->y);
    // Closed since it was listed: nothing is left to bring back.
    if (move.outcome == Outcome::kGone) {
      continue;
    }
    worst = Worse(worst, tell(Gathered(move, listed, workAreas)));
  }
  return worst;
}
