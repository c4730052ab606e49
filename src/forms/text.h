#pragma once

// Conversions between the encodings the program meets: UTF-8 (our own texts), UTF-16 (the
// controls) and the system's ANSI code page (window titles read through the ANSI interface).

#include <string>
#include <string_view>

namespace pellmora::forms {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
std::wstring AnsiToWide(std::string_view ansi);

}  // namespace pellmora::forms
