#pragma once

// Titles for the test's own windows that no other window on the desktop has.

#include <string>

#include "forms/win32.h"

namespace pellmora::e2e {

// `title` followed by this process's id.
inline std::string WithProcessId(const std::string& title) {
  return title + " " + std::to_string(GetCurrentProcessId());
}

}  // namespace pellmora::e2e
