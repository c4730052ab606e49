#pragma once

// Formatting the figures for the table the benchmark prints.

#include <string>

namespace pellmora::bench {

// 5000 -> "5,000".
std::string Grouped(long long value);

// Kibibytes, grouped: 1536000 -> "1,500".
std::string KiB(unsigned long long bytes);

// "met" or "NOT met", for an aim.
const char* Verdict(bool met);

}  // namespace pellmora::bench
