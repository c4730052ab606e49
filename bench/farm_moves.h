#pragma once

// What the window farm records of its windows' moves, in memory it shares with the benchmark: the
// farm's own thread sees every move of its windows (WM_WINDOWPOSCHANGED), whoever makes it, and
// notes when it came, so that the benchmark can time another program's moves without asking the
// windows where they are while it moves them.

#include <atomic>
#include <cstdint>

namespace pellmora::bench {

// One window's moves since the record was last cleared. Times are of the performance counter,
// which every process of the machine shares; 0: no move.
struct FarmWindowMoves {
  std::atomic<std::int64_t> firstMove;
  std::atomic<std::int64_t> lastMove;
  std::atomic<std::int32_t> moves;  // changes of the window's frame, in place or size
};

static_assert(std::atomic<std::int64_t>::is_always_lock_free,
              "shared between processes, the record must need no lock");

// The shared memory holds one record per window, window 1 first: its size for `count` windows.
constexpr std::size_t FarmMovesBytes(int count) {
  return sizeof(FarmWindowMoves) * static_cast<std::size_t>(count);
}

}  // namespace pellmora::bench
