#pragma once

// Pellmora started with arguments: one command from the command line, no main window.

#include <optional>

#include "text/output_router.h"
#include "text/program_kind.h"

// Runs the command on this process's command line, telling through `output`, and returns the
// exit code; nothing when there are no arguments and the windowed program is to open its
// window. The console twin always runs a command: no arguments are wrong usage there.
std::optional<int> RunCommandLine(ProgramKind program, OutputRouter& output);
