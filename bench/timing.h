/*
 * The stopwatch runs from its construction and is never stopped, so it can be read again and
 * again, each reading counted from that same start.
 */
#pragma once

// Wall-clock time from the performance counter, and the median of repeated measurements.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "forms/win32.h"

namespace pellmora::bench {

class Stopwatch {
 public:
  Stopwatch() { QueryPerformanceCounter(&start_); }

  double ElapsedMs() const {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
  }

 private:
  LARGE_INTEGER start_{};
};

inline double Median(std::vector<double> samples) {
  if (samples.empty()) {
    throw std::logic_error("median of no samples");
  }
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  if (samples.size() % 2 == 1) {
    return *middle;
  }
  const double upper = *middle;
  // For an even count, nth_element has left nothing larger than `upper` before `middle`, so the
  // largest there is the lower middle: 4, 1, 3, 2 gives 3 and 2, hence 2.5.
  const double lower = *std::max_element(samples.begin(), middle);
  return (lower + upper) / 2;
}

}  // namespace pellmora::bench
