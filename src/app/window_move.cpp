#include "window_move.h"

#include <memory>
#include <optional>

#include "forms/errors.h"
#include "forms/unique_handle.h"

namespace {

using pellmora::forms::UniqueKernelHandle;

// How long a target may take to show that its thread handles messages before the move is
// posted to it instead of made.
constexpr DWORD kAnswerTimeoutMs = 300;

// How long the caller's thread waits for a target in all, from the first question to the move
// being done, before the move is left to land on its own.
constexpr ULONGLONG kMoveTimeoutMs = 500;

// Whether the thread that owns `window` handles messages. A hung one is given up on at once;
// a busy one is waited for at most `timeoutMs`.
bool Answers(HWND window, DWORD timeoutMs) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &ignored) != 0;
}

bool PlaceFrame(HWND target, int x, int y, const RECT& frame) {
  return MoveWindow(target, x, y, frame.right - frame.left, frame.bottom - frame.top, TRUE) !=
         FALSE;
}

// A move made on a worker thread, whose call waits for the target's thread. Shared between the
// worker and the thread that waits for it, which may stop waiting long before the worker ends.
struct PendingMove {
  HWND target = nullptr;
  int x = 0;
  int y = 0;
  RECT frame{};
  UniqueKernelHandle done;
  bool placed = false;  // written before `done` is set, read only after it was
};

DWORD WINAPI MakePendingMove(void* parameter) {
  const std::unique_ptr<std::shared_ptr<PendingMove>> owner(
      static_cast<std::shared_ptr<PendingMove>*>(parameter));
  PendingMove& move = **owner;
  move.placed = PlaceFrame(move.target, move.x, move.y, move.frame);
  SetEvent(move.done.get());
  return 0;
}

// Waits for `event` until `deadline` (GetTickCount64), handling the messages other threads send
// to this one meanwhile, so that a target that asks something of this thread while it moves
// gets its answer. Queued input waits: no second command starts from here. Whether it was set.
bool WaitHandlingSentMessages(HANDLE event, ULONGLONG deadline) {
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    switch (MsgWaitForMultipleObjects(1, &event, FALSE, left, QS_SENDMESSAGE)) {
      case WAIT_OBJECT_0:
        return true;
      case WAIT_OBJECT_0 + 1: {
        MSG ignored{};
        PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        break;
      }
      default:
        return false;
    }
  }
}

// Moves `target`, owned by another thread, on a worker thread; whether the call returned TRUE
// before `deadline`, nothing when it has not returned by then.
std::optional<bool> PlaceOnWorker(HWND target, int x, int y, const RECT& frame,
                                  ULONGLONG deadline) {
  auto move = std::make_shared<PendingMove>();
  move->target = target;
  move->x = x;
  move->y = y;
  move->frame = frame;
  move->done.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!move->done) {
    pellmora::forms::ThrowLastError("CreateEvent");
  }
  auto forWorker = std::make_unique<std::shared_ptr<PendingMove>>(move);
  UniqueKernelHandle worker(CreateThread(nullptr, 0, MakePendingMove, forWorker.get(), 0, nullptr));
  if (!worker) {
    pellmora::forms::ThrowLastError("CreateThread");
  }
  forWorker.release();
  if (!WaitHandlingSentMessages(move->done.get(), deadline)) {
    return std::nullopt;
  }
  return move->placed;
}

FrameMove ReadBack(HWND target, int x, int y, bool placed) {
  FrameMove result{.outcome = MoveOutcome::kDidNotMove, .x = x, .y = y};
  if (!GetWindowRect(target, &result.frame)) {
    result.outcome = MoveOutcome::kGone;
  } else if (placed && result.frame.left == x && result.frame.top == y) {
    result.outcome = MoveOutcome::kMoved;
  }
  return result;
}

}  // namespace

FrameMove MoveFrameTo(HWND target, int x, int y) {
  const ULONGLONG deadline = GetTickCount64() + kMoveTimeoutMs;
  RECT frame{};
  if (!GetWindowRect(target, &frame)) {
    return {.outcome = MoveOutcome::kGone, .x = x, .y = y};
  }
  // This thread's own windows answer it at once: nothing to wait for.
  if (GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId()) {
    return ReadBack(target, x, y, PlaceFrame(target, x, y, frame));
  }
  if (Answers(target, kAnswerTimeoutMs)) {
    if (const std::optional<bool> placed = PlaceOnWorker(target, x, y, frame, deadline)) {
      return ReadBack(target, x, y, *placed);
    }
  }
  if (!IsWindow(target)) {
    return {.outcome = MoveOutcome::kGone, .x = x, .y = y};
  }
  // Queued for the target's thread, which makes it whenever it gets to it, also after this
  // program has ended; a move still under way on the worker lands at the same place.
  SetWindowPos(target, nullptr, x, y, 0, 0,
               SWP_ASYNCWINDOWPOS | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return {.outcome = MoveOutcome::kPosted, .x = x, .y = y};
}
