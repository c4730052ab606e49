#include "windows/bounded_calls.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>

#include "forms/unique_handle.h"
#include "windows/call_claims.h"
#include "windows/physical_pixels_scope.h"
#include "windows/worker_objects.h"

namespace {

using pellmora::forms::UniqueKernelHandle;

// How long a target may take to show that its thread handles messages before the calls are
// posted to it instead of made.
constexpr DWORD kAnswerTimeoutMs = 300;

// How long the caller's thread waits for a target in all, from the first question to the last
// call being made, before the calls are left to the target's thread.
constexpr ULONGLONG kCallsTimeoutMs = 500;

// Whether the thread that owns `window` handles messages. A hung one is given up on at once;
// a busy one is waited for at most `timeoutMs`.
bool Answers(HWND window, DWORD timeoutMs) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &ignored) != 0;
}

// Makes `call`, waiting for the target's thread; false when a SetWindowPos failed. What a show
// command did is read back by the caller: ShowWindow's result is the earlier visibility.
bool Make(HWND target, const WindowCall& call) {
  if (call.showCommand != 0) {
    ShowWindow(target, call.showCommand);
    return true;
  }
  return SetWindowPos(target, nullptr, call.x, call.y, call.width, call.height, call.flags) !=
         FALSE;
}

// What a call that failed, with `error` as the system's reason, comes to: a window of a program
// that runs with higher rights than this one refuses every call of this one.
CallsMade FailedFor(DWORD error) {
  return error == ERROR_ACCESS_DENIED ? CallsMade::kRefused : CallsMade::kFailed;
}

// Leaves `call` with the target's thread; whether the system took it.
bool Post(HWND target, const WindowCall& call) {
  if (call.showCommand != 0) {
    return ShowWindowAsync(target, call.showCommand) != FALSE;
  }
  return SetWindowPos(target, nullptr, call.x, call.y, call.width, call.height,
                      call.flags | SWP_ASYNCWINDOWPOS) != FALSE;
}

// Calls made on a worker thread, whose calls wait for the target's thread. Shared between the
// worker and the thread that waits for it, which may stop waiting long before the worker ends.
struct WorkerCalls {
  WorkerCalls(HWND window, const std::vector<WindowCall>& toMake)
      : target(window), calls(toMake), claims(toMake.size()) {}

  HWND target = nullptr;
  std::vector<WindowCall> calls;
  UniqueKernelHandle done;
  // The worker takes each call before it makes it; the waiting thread, giving up, takes those
  // left and posts them. The call the worker took is sent to the target right after, and a
  // thread handles the calls sent to it before those posted.
  CallClaims claims;
  // Written before `done` is set, read only after it was.
  bool made = false;
  DWORD error = ERROR_SUCCESS;  // the system's reason when a call failed
};

DWORD WINAPI MakeWorkerCalls(void* parameter) {
  const std::unique_ptr<std::shared_ptr<WorkerCalls>> owner(
      static_cast<std::shared_ptr<WorkerCalls>*>(parameter));
  WorkerCalls& work = **owner;
  // A new thread starts in the process's context, not in that of the thread that made it: the
  // frames it sets are physical pixels only in its own scope.
  const PhysicalPixelsScope physicalPixels;
  work.made = MakeEachClaimed(work.claims, [&](std::size_t index) {
    if (Make(work.target, work.calls[index])) {
      return true;
    }
    work.error = GetLastError();
    return false;
  });
  SetEvent(work.done.get());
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

// What became of calls given to a worker.
struct OnWorker {
  enum { kDone, kLate, kNotStarted } state;
  CallsMade made = CallsMade::kFailed;  // for kDone
  std::shared_ptr<WorkerCalls> worker;  // for kLate: the worker, still in a call
};

// Makes `calls` on `target`, owned by another thread, on a worker thread, waiting for it until
// `deadline`. kNotStarted when the system cannot make the thread or its event.
OnWorker MakeOnWorker(HWND target, const std::vector<WindowCall>& calls, ULONGLONG deadline) {
  auto work = std::make_shared<WorkerCalls>(target, calls);
  work->done.reset(CreateDoneEvent());
  if (!work->done) {
    return {.state = OnWorker::kNotStarted, .made = CallsMade::kFailed, .worker = nullptr};
  }
  auto forWorker = std::make_unique<std::shared_ptr<WorkerCalls>>(work);
  const UniqueKernelHandle thread(StartWorkerThread(MakeWorkerCalls, forWorker.get()));
  if (!thread) {
    return {.state = OnWorker::kNotStarted, .made = CallsMade::kFailed, .worker = nullptr};
  }
  forWorker.release();
  if (!WaitHandlingSentMessages(work->done.get(), deadline)) {
    return {.state = OnWorker::kLate, .made = CallsMade::kFailed, .worker = std::move(work)};
  }
  return {.state = OnWorker::kDone,
          .made = work->made ? CallsMade::kMade : FailedFor(work->error),
          .worker = nullptr};
}

// Calls left with targets that did not answer in time, kept until each target answers again
// or is gone: a target still busy with them is not given them a second time.
class LeftCalls {
 public:
  // Whether the same calls are still left with `target`.
  bool Has(HWND target, const std::vector<WindowCall>& calls) {
    const Lock lock(lock_);
    Prune();
    return std::ranges::any_of(
        left_, [&](const Left& left) { return left.target == target && left.calls == calls; });
  }
  void Remember(HWND target, const std::vector<WindowCall>& calls) {
    const Lock lock(lock_);
    Prune();
    Drop(target);
    left_.push_back({target, calls});
  }
  // `target` answered: whatever was left with it has been made.
  void Forget(HWND target) {
    const Lock lock(lock_);
    Drop(target);
  }

 private:
  struct Left {
    HWND target;
    std::vector<WindowCall> calls;
  };
  class Lock {
   public:
    explicit Lock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Lock() { ReleaseSRWLockExclusive(&lock_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SRWLOCK& lock_;
  };

  void Drop(HWND target) {
    std::erase_if(left_, [&](const Left& left) { return left.target == target; });
  }
  // A handle may be given to a new window once the old one is gone.
  void Prune() {
    std::erase_if(left_, [](const Left& left) { return !IsWindow(left.target); });
  }

  SRWLOCK lock_ = SRWLOCK_INIT;
  std::vector<Left> left_;
};

LeftCalls leftCalls;

}  // namespace

CallsMade MakeCalls(HWND target, const std::vector<WindowCall>& calls) {
  const ULONGLONG deadline = GetTickCount64() + kCallsTimeoutMs;
  if (!IsWindow(target)) {
    return CallsMade::kGone;
  }
  // This thread's own windows answer it at once: nothing to wait for.
  if (GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId()) {
    const bool made =
        std::ranges::all_of(calls, [&](const WindowCall& c) { return Make(target, c); });
    return made ? CallsMade::kMade : FailedFor(GetLastError());
  }
  std::shared_ptr<WorkerCalls> late;
  if (Answers(target, kAnswerTimeoutMs)) {
    leftCalls.Forget(target);
    OnWorker onWorker = MakeOnWorker(target, calls, deadline);
    switch (onWorker.state) {
      case OnWorker::kDone:
        return onWorker.made;
      case OnWorker::kNotStarted:
        return CallsMade::kFailed;
      case OnWorker::kLate:
        late = std::move(onWorker.worker);
        break;
    }
  } else if (leftCalls.Has(target, calls)) {
    // The target has not answered since they were left with it: it makes them once it does.
    return CallsMade::kPosted;
  }
  if (!IsWindow(target)) {
    return CallsMade::kGone;
  }
  // Queued for the target's thread, which makes them whenever it gets to them, also after this
  // program has ended, when a worker's call would end with it. A worker still in a call makes
  // none after it: the calls it had not taken are posted, and follow the one it is in.
  const std::size_t first = late ? late->claims.TakeRest() : 0;
  const bool posted = std::all_of(calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end(),
                                  [&](const WindowCall& c) { return Post(target, c); });
  if (!posted) {
    return FailedFor(GetLastError());
  }
  leftCalls.Remember(target, calls);
  return CallsMade::kPosted;
}
