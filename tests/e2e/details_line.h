#pragma once

// The fields of a line as `--list --details` writes it, made without Pellmora, for layouts that a
// test writes itself.

#include <cstdint>
#include <cstdio>
#include <string>

#include "forms/text.h"
#include "forms/win32.h"
#include "rects.h"

namespace pellmora::e2e {

// The handle as the listing writes it: 0x and upper-case hexadecimal digits.
inline std::string HandleText(HWND window) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "0x%llX",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  return text;
}

// The file name of this test's own program, the program of every window it makes.
inline std::string OwnProgramFile() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring whole(path);
  return forms::WideToUtf8(whole.substr(whole.find_last_of(L"\\/") + 1));
}

// A whole line: `frame` is the outer frame in screen pixels, `state` normal, minimized or
// maximized.
inline std::string DetailsLine(const std::string& handle, const std::string& program,
                               const RECT& frame, const char* state, const std::wstring& title) {
  return handle + "\t" + program + "\t" + std::to_string(frame.left) + "\t" +
         std::to_string(frame.top) + "\t" + std::to_string(testing::Width(frame)) + "\t" +
         std::to_string(testing::Height(frame)) + "\t" + state + "\t" + forms::WideToUtf8(title);
}

}  // namespace pellmora::e2e
