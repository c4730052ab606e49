#pragma once

// Conversions between the encodings the program meets: UTF-8 (our own texts) and UTF-16 (the
// controls).

#include <string>
#include <string_view>

namespace pellmora::forms {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// A whole number in decimal digits, with a minus when negative. Not std::to_wstring: that goes
// through the C library's wide printf, which links in its floating-point formatting too.
std::wstring DecimalText(int value);

}  // namespace pellmora::forms
