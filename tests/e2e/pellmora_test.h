#pragma once

// The fixture of the tests that start Pellmora.exe as a program of its own.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "pellmora_process.h"
#include "program_path.h"

namespace pellmora::e2e {

// Fails at once when the test was not told where the program is. A program the test started and
// left running is closed through its window when the test ends, and must exit with 0.
class PellmoraTest : public testing::ProgramTest {
 protected:
  void TearDown() override { ClosePellmora(); }

  // Starts the program and waits for its main window.
  void StartPellmora() {
    program_ = std::make_unique<PellmoraProcess>(testing::ProgramPath());
    ASSERT_TRUE(program_->Started()) << "Pellmora's main window did not appear";
  }

  void ClosePellmora() {
    if (program_ && program_->Started()) {
      EXPECT_EQ(program_->Close(), std::optional<DWORD>(0))
          << "Pellmora did not end with 0 when its window was closed";
    }
    program_.reset();
  }

  const MainWindowControls& Controls() const { return program_->Controls(); }

  std::unique_ptr<PellmoraProcess> program_;
};

}  // namespace pellmora::e2e
