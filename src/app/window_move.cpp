#include "window_move.h"

namespace {

// How long a target may take to show that its thread handles messages before the move is
// posted to it instead of waited for.
constexpr UINT kAnswerTimeoutMs = 300;

// Whether the thread that owns `window` handles messages. A hung one is given up on at once;
// a busy one is waited for at most kAnswerTimeoutMs.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &ignored) !=
         0;
}

}  // namespace

MoveOutcome MoveFrameTo(HWND target, int x, int y) {
  RECT frame{};
  if (!GetWindowRect(target, &frame)) {
    return MoveOutcome::kGone;
  }
  if (Answers(target)) {
    MoveWindow(target, x, y, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    return MoveOutcome::kMoved;
  }
  if (!IsWindow(target)) {
    return MoveOutcome::kGone;
  }
  SetWindowPos(target, nullptr, x, y, 0, 0,
               SWP_ASYNCWINDOWPOS | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return MoveOutcome::kPosted;
}
