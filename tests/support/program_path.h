#pragma once

// The built Pellmora.exe and its console twin Pellmora.com, for the tests that start them as
// programs of their own.

#include <gtest/gtest.h>

#include <string>

namespace pellmora::testing {

// Reads --program=<path> and --console-program=<path> from the command line: Windows paths, as
// the Wine harness hands over the host paths that CTest gives it.
void ReadProgramPath(int argc, char** argv);

// The path read, empty when none was given.
const std::wstring& ProgramPath();
const std::wstring& ConsoleProgramPath();

// The fixture of the tests that start the program: fails at once when it was not given.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(ProgramPath().empty()) << "pass --program=<path of Pellmora.exe>";
  }
};

}  // namespace pellmora::testing
