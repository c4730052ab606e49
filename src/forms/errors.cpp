/*
 * Turns Windows error codes into UTF-8 text and throws them as exceptions that name the failed
 * call.
 */
#include "forms/errors.h"

#include "forms/text.h"

namespace pellmora::forms {

std::string ErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // For a code without a text the length is 0 and buffer stays null, which LocalFree accepts.
  std::wstring text = length ? std::wstring(buffer, length) : L"Unknown error.";
  LocalFree(buffer);
  // System messages end in a line break, which would separate the text from its code.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  return WideToUtf8(text) + " (" + std::to_string(error) + ")";
}

void ThrowError(DWORD error, std::string_view failedCall) {
  throw SystemCallError(std::string(failedCall) + " failed: " + ErrorText(error));
}

void ThrowLastError(const char* failedCall) {
  ThrowError(GetLastError(), failedCall);
}

}  // namespace pellmora::forms
