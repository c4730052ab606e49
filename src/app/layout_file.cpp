/*
 * Reads the bytes of a layout from a file or from standard input, or tells why it could not.
 * ReadLayoutFile chooses and opens the source, and ReadAll takes it in pieces up to one byte past
 * the largest layout; whether the bytes make a layout is not judged here.
 */
#include "layout_file.h"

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
    // Cut back to what came, so the next piece follows without a gap; the error was taken before
    // this.
    bytes.resize(before + got);
    // A pipe whose writer has closed it is at its end.
    if (error == ERROR_BROKEN_PIPE || (read && got == 0)) {
      break;
    }
    if (!read) {
      return UnreadableLayout{ErrorText(error)};
    }
  }
  return bytes;
}

}  // namespace

std::variant<std::string, UnreadableLayout> ReadLayoutFile(const std::string& file) {
  if (file == "-") {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!input || input == INVALID_HANDLE_VALUE) {
      return UnreadableLayout{"no standard input was given"};
    }
    // Standard input is not opened here and so is not closed; the file below is.
    return ReadAll(input);
  }
  HANDLE handle =
      CreateFileW(pellmora::forms::Utf8ToWide(file).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return UnreadableLayout{ErrorText(GetLastError())};
  }
  const pellmora::forms::UniqueKernelHandle opened(handle);
  return ReadAll(opened.get());
}
