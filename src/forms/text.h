#pragma once

// Conversions between the encodings the program meets: UTF-8 (our own texts) and UTF-16 (the
// controls).

#include <string>
#include <string_view>

namespace pellmora::forms {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

}  // namespace pellmora::forms
