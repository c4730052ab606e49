#include "windows/call_claims.h"

#include <algorithm>

std::optional<std::size_t> CallClaims::ClaimNext() noexcept {
  std::size_t next = next_.load();
  // One step at a time and only below the count: an increment would carry the taken mark back
  // to the first call.
  while (next < count_) {
    if (next_.compare_exchange_weak(next, next + 1)) {
      return next;
    }
  }
  return std::nullopt;
}

std::size_t CallClaims::TakeRest() noexcept {
  return std::min(next_.exchange(kRestTaken), count_);
}
