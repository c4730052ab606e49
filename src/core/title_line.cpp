#include "core/title_line.h"

namespace pellmora::core {
namespace {

// A code point below U+10000 in UTF-8.
void AppendUtf8(std::string& text, unsigned code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Characters past ASCII that are written as a picture, by their UTF-8 bytes.
struct Pictured {
  std::string_view utf8;
  unsigned picture;
};
constexpr Pictured kPictured[] = {
    {"\xC2\x85", 0x2424},      // NEXT LINE as SYMBOL FOR NEWLINE ␤
    {"\xE2\x80\xA8", 0x23CE},  // LINE SEPARATOR as RETURN SYMBOL ⏎
    {"\xE2\x80\xA9", 0x204B},  // PARAGRAPH SEPARATOR as REVERSED PILCROW SIGN ⁋
    {"\xEF\xBB\xBF", 0x2422},  // ZERO WIDTH NO-BREAK SPACE (byte-order mark) as BLANK SYMBOL ␢
};

}  // namespace

std::string TitleOnOneLine(std::string_view title) {
  std::string line;
  line.reserve(title.size());
  while (!title.empty()) {
    const auto code = static_cast<unsigned char>(title.front());
    // A byte below 0x80 is a whole character in UTF-8, never part of a longer one.
    if (code < 0x20 || code == 0x7F) {
      AppendUtf8(line, code == 0x7F ? 0x2421 : 0x2400 + code);
      title.remove_prefix(1);
      continue;
    }
    bool pictured = false;
    for (const Pictured& p : kPictured) {
      if (title.starts_with(p.utf8)) {
        AppendUtf8(line, p.picture);
        title.remove_prefix(p.utf8.size());
        pictured = true;
        break;
      }
    }
    if (!pictured) {
      line += title.front();
      title.remove_prefix(1);
    }
  }
  return line;
}

}  // namespace pellmora::core
