#pragma once

// Titles for the test's own windows that no other window on the desktop has, and a title as a
// user quotes it on a command line.

#include <string>

#include "forms/text.h"
#include "forms/win32.h"

namespace pellmora::testing {

// `title` followed by this process's id.
inline std::string WithProcessId(const std::string& title) {
  return title + " " + std::to_string(GetCurrentProcessId());
}

inline std::wstring WithProcessId(const std::wstring& title) {
  return title + L" " + std::to_wstring(GetCurrentProcessId());
}

// `text` in double quotes, one argument however many blanks it holds.
inline std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

// The same for text in UTF-8.
inline std::wstring Quoted(const std::string& utf8) {
  return Quoted(forms::Utf8ToWide(utf8));
}

}  // namespace pellmora::testing
