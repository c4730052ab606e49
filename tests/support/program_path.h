#pragma once

// The built Pellmora.exe, for the tests that start it as a program of its own.

#include <string>

namespace pellmora::testing {

// Reads --program=<path> from the command line: a Windows path, as the Wine harness hands over
// the host path that CTest gives it.
void ReadProgramPath(int argc, char** argv);

// The path read, empty when none was given.
const std::wstring& ProgramPath();

}  // namespace pellmora::testing
