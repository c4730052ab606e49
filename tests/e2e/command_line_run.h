#pragma once

// Pellmora.exe run with arguments as a script runs it, standard output and standard error on
// pipes of their own.

#include <optional>
#include <string>
#include <vector>

#include "forms/win32.h"

namespace pellmora::e2e {

struct CommandLineRun {
  std::optional<DWORD> exitCode;  // nothing when it did not end in time
  std::string out;                // standard output, as written
  std::string err;                // standard error, as written
};

// Runs the program at `exePath` with `arguments` (one command line, quoted as a user quotes
// it) and waits for it to end, dispatching the test's messages meanwhile so that its windows
// answer a move. Reports a test failure when it cannot start.
CommandLineRun RunWithArguments(const std::wstring& exePath, const std::wstring& arguments);

// The lines of what the program wrote, each ended by CR LF; a test failure when the last one
// has no line end.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace pellmora::e2e
