// Pellmora.com: the command line of Pellmora.exe as a console program, so that a console or a
// script waits for it, reads what it writes and gets its exit code.

#include <exception>
#include <optional>

#include "command_line_mode.h"
#include "core/command_line.h"
#include "text/output_router.h"
#include "text/telling.h"

int main() {
  OutputRouter output(ProgramKind::kConsole);
  try {
    const std::optional<int> exitCode = RunCommandLine(ProgramKind::kConsole, output);
    return exitCode.value_or(pellmora::core::kExitFailure);
  } catch (const std::exception& failure) {
    return TellFailure(failure, output);
  } catch (...) {
    return pellmora::core::kExitFailure;
  }
}
