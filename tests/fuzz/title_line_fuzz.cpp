// A window title is whatever its program set: the input's bytes are the title, in UTF-8 as the
// program converts it from the system's UTF-16 (well-formed), or any bytes at all.
//
// Properties, for any bytes:
// - the line holds no control byte, and none of the UTF-8 forms of NEXT LINE, LINE SEPARATOR,
//   PARAGRAPH SEPARATOR or the byte-order mark;
// - writing the line once more changes nothing. "Once more" is what happens to every title:
//   --list writes it on one line, and --restore reads it back through the same writer
//   (ReadDetailsLine), then matches it to the title --list writes now; a second pass that
//   changed it would lose the window.
// For a well-formed title, moreover:
// - the line is well-formed UTF-8 (no lone surrogate), holds no line-break character and does not
//   start with a mark a reader drops;
// - it has as many characters as the title: each is kept as it is, or, when it would break the
//   line or vanish, written as one picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/title_line.h"
#include "fuzz_support.h"

namespace {

using namespace pellmora::fuzz;

// A character a reader drops at the start of a text.
constexpr char32_t kByteOrderMark = 0xFEFF;

bool IsPicture(char32_t code) {
  return (code >= 0x2400 && code <= 0x2421) || code == 0x2424 || code == 0x23CE || code == 0x204B ||
         code == 0x2422;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view title = BytesOf(data, size);
  const std::string line = pellmora::core::TitleOnOneLine(title);
  const std::string shown = Escaped(title) + " is written " + Escaped(line);

  for (const char c : line) {
    Check(!IsControlByte(c), "a title's line holds no control byte", shown);
  }
  for (const std::string_view form : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xBB\xBF"}) {
    Check(line.find(form) == std::string::npos,
          "a title's line holds no line separator and no byte-order mark", shown);
  }
  Check(pellmora::core::TitleOnOneLine(line) == line, "a title's line written again is the same",
        shown);

  const auto codes = DecodeUtf8(title);
  if (!codes) {
    return 0;
  }
  const auto written = DecodeUtf8(line);
  Check(written.has_value(), "a well-formed title's line is well-formed UTF-8", shown);
  Check(IsOneLine(line) && (written->empty() || written->front() != kByteOrderMark),
        "a title's line breaks no line and starts with no mark a reader drops", shown);
  Check(written->size() == codes->size(), "a title's line has as many characters as the title",
        shown);
  for (std::size_t i = 0; i < codes->size(); ++i) {
    const char32_t code = (*codes)[i];
    const bool pictured = BreaksLine(code) || code == kByteOrderMark;
    Check(pictured ? IsPicture((*written)[i]) : (*written)[i] == code,
          "a title's character is kept, or pictured when it would break the line or vanish",
          [&] { return shown + " at character " + std::to_string(i); });
  }
  return 0;
}
