#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/win32.h"

namespace pellmora::forms {

// A form that cannot be built: a missing or malformed layout, a form made twice.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A call the system refused, named with the system's reason: a control or class it would not
// make, a font, the message loop.
class SystemCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's text for an error code, e.g. "Invalid window handle. (1400)".
std::string ErrorText(DWORD error);

// Throws SystemCallError naming the failed call and the text of `error`, which the caller read with
// GetLastError before anything else could change it.
[[noreturn]] void ThrowError(DWORD error, std::string_view failedCall);

// The same with GetLastError, read first thing: for a call named by a literal.
[[noreturn]] void ThrowLastError(const char* failedCall);

}  // namespace pellmora::forms
