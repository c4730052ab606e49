#pragma once

// An exception thrown in a callback that the system calls (an enumeration's, say), which must
// not let it through: kept, the enumeration stopped, and thrown again once the system returns.

#include <exception>

#include "forms/win32.h"

class CallbackFailure {
 public:
  // Runs `step`; TRUE to go on, FALSE, keeping the exception, when it throws.
  template <typename Step>
  BOOL Run(Step&& step) noexcept {
    try {
      step();
      return TRUE;
    } catch (...) {
      failure_ = std::current_exception();
      return FALSE;
    }
  }

  // Throws again what a step threw, if one did.
  void Rethrow() const {
    if (failure_) {
      std::rethrow_exception(failure_);
    }
  }

 private:
  std::exception_ptr failure_;
};
