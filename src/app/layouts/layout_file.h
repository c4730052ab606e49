#pragma once

// The bytes of a saved layout, from a file or from standard input, for `--restore`.

#include <string>
#include <variant>

// What was read, or why it could not be: the system's reason, in UTF-8. `file` is a path in
// UTF-8, or "-" for standard input. Reading stops one byte past the largest layout there is
// (core::kMaxLayoutBytes), so that a file too large is told without being read whole.
struct UnreadableLayout {
  std::string reason;
  unsigned long error = 0;  // the system's error code, when it gave one
};
std::variant<std::string, UnreadableLayout> ReadLayoutFile(const std::string& file);
