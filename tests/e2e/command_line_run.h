#pragma once

// Pellmora.exe started with arguments, as a script starts it: what it writes to the pipes it was
// given, its exit code, and the windows it made while it ran.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/win32.h"
#include "program_path.h"

namespace pellmora::e2e {

struct Finished {
  std::optional<DWORD> exitCode;  // nothing when it did not end in time
  std::string out;                // standard output, as written
  std::string err;                // standard error, as written
  // The windows it created, children included, each counted as it was made: however briefly
  // one lived. Nothing when the window manager would not let the test watch.
  std::optional<int> windowsMade;
};

enum class Streams {
  kPipes,         // standard output and error are pipes, as in `Pellmora.exe --list | more`
  kOutputOnly,    // standard output is a pipe, standard error is not given
  kClosedOutput,  // standard output is a pipe whose reader has gone, as `--list | exit`
  kNone,          // no standard handles, as from a shortcut
  kErrorOnly,     // standard error is a pipe, standard output is not given
  kBadOutput,     // standard error is a pipe, standard output a handle Pellmora does not have
  kNulOutput,     // standard error is a pipe, standard output the NUL device, as `--list > NUL`
};

// Runs `program` (Pellmora.exe unless told otherwise) with `arguments` (one command line, quoted
// as a user quotes it) and waits for it to end, dispatching the test's messages meanwhile so
// that its windows answer. `whileRunning` is called with the process id until the process ends.
Finished RunPellmora(const std::wstring& arguments, Streams streams = Streams::kPipes,
                     const std::function<void(DWORD)>& whileRunning = {},
                     const std::wstring& program = testing::ProgramPath());

// The lines of what the program wrote, each ended by CR LF; a test failure when the last one
// has no line end.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace pellmora::e2e
