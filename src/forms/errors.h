#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/win32.h"

namespace pellmora::forms {

// A form that cannot be built: missing or malformed layout, a control the system refused.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's text for an error code, e.g. "Invalid window handle. (1400)".
std::string ErrorText(DWORD error);

// Throws FormError naming the failed call and GetLastError's text.
[[noreturn]] void ThrowLastError(std::string_view failedCall);

}  // namespace pellmora::forms
