#pragma once

// Pellmora started with arguments: one command from the command line, no main window.

#include <optional>

// Runs the command on this process's command line and returns the exit code; nothing when
// there are no arguments and the program is to open its window.
std::optional<int> RunCommandLine();
