#include "lost_windows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/gather.h"
#include "forms/text.h"
#include "move_operation.h"
#include "window_facts.h"
#include "window_title.h"

namespace {

namespace core = pellmora::core;

bool IsOwn(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId == GetCurrentProcessId();
}

std::wstring MovedLine(const FrameMove& move, const ListedWindow& listed) {
  return L"(" + pellmora::forms::DecimalText(move.x) + L", " +
         pellmora::forms::DecimalText(move.y) + L")\t" + TitleAsWritten(listed.title) + L"\n";
}

}  // namespace

int GatherLostWindows(OutputRouter& output) {
  const std::vector<core::ScreenRect> workAreas = WorkAreas();
  int exitCode = core::kExitDone;
  for (const ListedWindow& listed : ListedWindows()) {
    // A minimised window is parked off the screen by the system and a maximised one fills
    // its monitor: neither is lost. Pellmora's own windows stay where Pellmora put them.
    if (IsOwn(listed.window) || StateOf(listed.window) != core::WindowState::kNormal) {
      continue;
    }
    const std::optional<core::ScreenPoint> to =
        core::GatheredPosition(FrameOf(listed.window), workAreas);
    if (!to) {
      continue;
    }
    const FrameMove move = MoveFrameTo(listed.window, to->x, to->y);
    switch (move.outcome) {
      case MoveOutcome::kMoved:
        output.Write(MovedLine(move, listed));
        break;
      case MoveOutcome::kGone:
        // Closed since it was listed: nothing is left to bring back.
        break;
      case MoveOutcome::kPosted:
      case MoveOutcome::kDidNotMove: {
        const MoveResult result = move;
        output.Tell(TextOf(result, TitleAsWritten(listed.title), Audience::kCommandLine));
        exitCode = std::max(exitCode, ExitCodeOf(result));
        break;
      }
    }
  }
  return exitCode;
}
