#pragma once

// The built Pellmora.exe, for the tests that start it as a program of its own.

#include <gtest/gtest.h>

#include <string>

namespace pellmora::testing {

// Reads --program=<path> from the command line: a Windows path, as the Wine harness hands over
// the host path that CTest gives it.
void ReadProgramPath(int argc, char** argv);

// The path read, empty when none was given.
const std::wstring& ProgramPath();

// The fixture of the tests that start the program: fails at once when it was not given.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(ProgramPath().empty()) << "pass --program=<path of Pellmora.exe>";
  }
};

}  // namespace pellmora::testing
