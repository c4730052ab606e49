#include "core/title_line.h"

namespace pellmora::core {

std::string TitleOnOneLine(std::string_view title) {
  std::string line;
  line.reserve(title.size());
  for (const char c : title) {
    const auto code = static_cast<unsigned char>(c);
    // A byte below 0x80 is a whole character in UTF-8, never part of a longer one.
    if (code >= 0x20 && code != 0x7F) {
      line += c;
      continue;
    }
    const unsigned picture = code == 0x7F ? 0x2421 : 0x2400 + code;
    // U+2400 to U+2421 in UTF-8: E2 90 80 to E2 90 A1.
    line += static_cast<char>(0xE0 | (picture >> 12));
    line += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
    line += static_cast<char>(0x80 | (picture & 0x3F));
  }
  return line;
}

}  // namespace pellmora::core
