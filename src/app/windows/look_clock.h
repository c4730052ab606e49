#pragma once

// How long a look at the desktop took, for pacing the next one.

#include <chrono>

#include "forms/win32.h"

// Wall time from the performance counter: GetTickCount64 moves in steps of 10 to 16 ms on
// Windows, as long as a whole look at a small desktop, and the pause grows with the look.
class LookClock {
 public:
  LookClock() { QueryPerformanceCounter(&start_); }

  std::chrono::microseconds Elapsed() const {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return std::chrono::microseconds((now.QuadPart - start_.QuadPart) * 1'000'000 /
                                     frequency.QuadPart);
  }

 private:
  LARGE_INTEGER start_{};
};
