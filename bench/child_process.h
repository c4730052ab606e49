#pragma once

// Programs the benchmark starts: the program under measurement, the minimal program it is
// compared with, and the window farm that fills the desktop.

#include <stdexcept>
#include <string>

#include "started_process.h"
#include "forms/unique_handle.h"

namespace pellmora::bench {

// Anything that keeps the benchmark from measuring: a program that does not start, a window
// that never shows up. The message says what and why.
class BenchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws BenchError naming the failed call and GetLastError's text.
[[noreturn]] void ThrowLastError(const std::string& failedCall);

// A started program, asked to end (and ended by force if it does not) when the object goes.
using ChildProcess = testing::StartedProcess;

// The window farm with `count` windows, all shown by the time the constructor returns. With
// `movesName`, the name of shared memory of FarmMovesBytes(count), the farm records its windows'
// moves there (farm_moves.h).
class WindowFarm {
 public:
  WindowFarm(const std::wstring& farmExe, int count, const std::wstring& movesName = {});

 private:
  std::wstring readyName_;
  forms::UniqueKernelHandle ready_;
  ChildProcess process_;
};

// The path of `fileName` in the folder of this executable.
std::wstring BesideThisProgram(const std::wstring& fileName);

}  // namespace pellmora::bench
