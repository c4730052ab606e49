// Pellmora.com: the command line of Pellmora.exe as a console program, so that a console or a
// script waits for it, reads what it writes and gets its exit code.

#include <optional>

#include "command_line_mode.h"
#include "core/command_line.h"

int main() {
  const std::optional<int> exitCode = RunCommandLine(ProgramKind::kConsole);
  return exitCode.value_or(pellmora::core::kExitFailure);
}
