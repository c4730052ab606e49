/*
 * Turns byte counts and other figures into short text for the report.
 */
#include "report.h"

#include <cstdlib>

namespace pellmora::bench {

std::string Grouped(long long value) {
  const std::string digits = std::to_string(std::llabs(value));
  std::string grouped;
  if (value < 0) {
    grouped.push_back('-');
  }
  for (std::size_t index = 0; index < digits.size(); ++index) {
    // Counted from the right: in 5000 three digits remain at index 1, so the comma goes there; 500
    // gets none.
    if (index > 0 && (digits.size() - index) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(digits[index]);
  }
  return grouped;
}

// Adding 512 rounds to the nearest KiB: 1535 bytes give 1, 1536 give 2.
std::string KiB(unsigned long long bytes) {
  return Grouped(static_cast<long long>((bytes + 512) / 1024));
}

const char* Verdict(bool met) {
  return met ? "met" : "NOT met";
}

}  // namespace pellmora::bench
