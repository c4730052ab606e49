#pragma once

// Calls shared out between a worker thread that makes them one after another, waiting for their
// target each time, and the thread that waits for the worker, which may give up waiting and
// leave the rest with the target's thread. Each call is taken by one of the two only, once: a
// call the worker took is never posted as well, and once the rest was taken from it the worker
// takes no more, so that no call of its lands after the posted ones.

#include <atomic>
#include <cstddef>
#include <optional>

class CallClaims {
 public:
  explicit CallClaims(std::size_t count) : count_(count) {}

  // For the worker: the index of the call to make next, or nothing when every call was taken.
  std::optional<std::size_t> ClaimNext() noexcept;

  // For the waiting thread, giving up: the index of the first call the worker had not taken,
  // which it takes none of from now on; the count of calls when it took them all.
  std::size_t TakeRest() noexcept;

 private:
  // Where `next_` stands once the rest was taken: past any count.
  static constexpr std::size_t kRestTaken = static_cast<std::size_t>(-1);

  const std::size_t count_;
  std::atomic<std::size_t> next_{0};
};

// The worker's side: makes each call it claims, in order, with `make(index)` until one fails
// (false) or none is left to it; whether none failed. A call that fails takes the rest with it:
// they are neither made nor posted.
template <typename Make>
bool MakeEachClaimed(CallClaims& claims, Make&& make) {
  while (const std::optional<std::size_t> index = claims.ClaimNext()) {
    if (!make(*index)) {
      claims.TakeRest();
      return false;
    }
  }
  return true;
}
