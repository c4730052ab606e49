// What ends the program when an exception escapes everything (none should: WinMain and the
// console's main catch them all) or leaves a function that must not throw.
//
// The GNU C++ run-time's default terminate handler writes the exception's demangled type to
// standard error, which the windowed program has not got, and brings the whole demangler and a
// printf along: a fifth of the executable. Defining the handler here keeps the run-time's own out
// of the link. Nor is abort() the way to end: the C run-time shows a box for it in the windowed
// program, which a shortcut's user must click away and a script started without handles waits on,
// and it exits with 3, which tells a script that no window has the title it gave. Pellmora ends
// the way every other unexpected failure ends it: with 7, no window, and a line on standard error
// for a script that gave one. Other run-times have their own default, and nothing here for them.
#include <cstdlib>
#include <exception>
#include <string_view>

#include "core/command_line.h"
#include "forms/win32.h"

#if defined(__GLIBCXX__)
namespace {

// Standard error as the starting program gave it, or null: no console is looked for, no memory
// is taken, and a write that fails is let go, since the program ends either way.
void WriteToStandardError(std::string_view text) noexcept {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (!error || error == INVALID_HANDLE_VALUE || GetFileType(error) == FILE_TYPE_UNKNOWN) {
    return;
  }
  DWORD written = 0;
  WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Says what failed, as the exception that is ending the program tells it.
void TellWhatFailed() noexcept {
  WriteToStandardError("Pellmora: ");
  try {
    if (const std::exception_ptr failure = std::current_exception()) {
      std::rethrow_exception(failure);
    }
  } catch (const std::exception& failure) {
    WriteToStandardError(failure.what());
    WriteToStandardError("\r\n");
    return;
  } catch (...) {
  }
  WriteToStandardError("an unexpected failure\r\n");
}

}  // namespace

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  TellWhatFailed();
  // At once, without the libraries' detach code: another thread of this program may hold the
  // locks that code takes, and would never let them go.
  TerminateProcess(GetCurrentProcess(), pellmora::core::kExitFailure);
  std::_Exit(pellmora::core::kExitFailure);
}
}  // namespace __gnu_cxx
#endif
