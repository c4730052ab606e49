/*
 * Cuts from the front into views of the caller's buffer, which must outlive the returned pieces.
 */
#include "text/console_text.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::vector<std::wstring_view> ConsolePieces(std::wstring_view text, std::size_t most) {
  std::vector<std::wstring_view> pieces;
  while (!text.empty()) {
    std::size_t length = std::min(most, text.size());
    // With `most` 2, a letter before a pair goes alone and the pair follows whole; `most` 1 could
    // give length 0 and never advance.
    if (length < text.size() && IsHighSurrogate(text[length - 1]) && IsLowSurrogate(text[length])) {
      --length;
    }
    pieces.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return pieces;
}
