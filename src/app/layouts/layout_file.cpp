#include "layouts/layout_file.h"

#include <algorithm>

#include "core/saved_layout.h"
#include "forms/errors.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace {

using pellmora::forms::ErrorText;

std::variant<std::string, UnreadableLayout> ReadAll(HANDLE source) {
  constexpr std::size_t kEnough = pellmora::core::kMaxLayoutBytes + 1;
  constexpr DWORD kChunk = 64 * 1024;
  std::string bytes;
  while (bytes.size() < kEnough) {
    const std::size_t before = bytes.size();
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(kChunk, kEnough - before));
    bytes.resize(before + chunk);
    DWORD got = 0;
    const BOOL read = ReadFile(source, bytes.data() + before, chunk, &got, nullptr);
    const DWORD error = read ? ERROR_SUCCESS : GetLastError();
    bytes.resize(before + got);
    // A pipe whose writer has closed it is at its end.
    if (error == ERROR_BROKEN_PIPE || (read && got == 0)) {
      break;
    }
    if (!read) {
      return UnreadableLayout{ErrorText(error), error};
    }
  }
  return bytes;
}

// UTF-8 bytes that `unit` of UTF-16 text becomes, a surrogate pair's two halves counted as two
// each: enough to know when the text outgrows the largest layout.
std::size_t Utf8Length(wchar_t unit) {
  if (unit < 0x80) {
    return 1;
  }
  if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF)) {
    return 2;
  }
  return 3;
}

// A console gives its text as characters: read as bytes, they would come in its code page, not
// in the UTF-8 a layout is read in. Typed text ends where the user ends it, with Ctrl+Z at the
// start of a line, as `copy con` takes it; text given to the console at once ends when none is
// left.
std::variant<std::string, UnreadableLayout> ReadConsoleText(HANDLE console) {
  constexpr wchar_t kEndOfInput = 0x1A;  // Ctrl+Z
  constexpr DWORD kChunk = 4096;
  std::wstring text;
  std::size_t utf8Length = 0;
  while (utf8Length <= pellmora::core::kMaxLayoutBytes) {
    const std::size_t before = text.size();
    text.resize(before + kChunk);
    DWORD got = 0;
    const BOOL read = ReadConsoleW(console, text.data() + before, kChunk, &got, nullptr);
    const DWORD error = read ? ERROR_SUCCESS : GetLastError();
    text.resize(before + got);
    if (!read) {
      return UnreadableLayout{ErrorText(error), error};
    }
    if (got == 0) {
      break;
    }
    const bool atLineStart = before == 0 || text[before - 1] == L'\n';
    if (atLineStart && text[before] == kEndOfInput) {
      text.resize(before);
      break;
    }
    for (std::size_t i = before; i < text.size(); ++i) {
      utf8Length += Utf8Length(text[i]);
    }
  }
  std::string bytes = pellmora::forms::WideToUtf8(text);
  // Past the largest layout it is too large, whatever follows: the reader says so.
  bytes.resize(std::min(bytes.size(), pellmora::core::kMaxLayoutBytes + 1));
  return bytes;
}

}  // namespace

std::variant<std::string, UnreadableLayout> ReadLayoutFile(const std::string& file) {
  if (file == "-") {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!input || input == INVALID_HANDLE_VALUE) {
      return UnreadableLayout{"no standard input was given", 0};
    }
    if (DWORD mode = 0; GetConsoleMode(input, &mode)) {
      return ReadConsoleText(input);
    }
    return ReadAll(input);
  }
  HANDLE handle =
      CreateFileW(pellmora::forms::Utf8ToWide(file).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return UnreadableLayout{ErrorText(error), error};
  }
  const pellmora::forms::UniqueKernelHandle opened(handle);
  return ReadAll(opened.get());
}
