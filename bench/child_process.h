#pragma once

// Programs the benchmark starts: the program under measurement, the minimal program it is
// compared with, and the window farm that fills the desktop.

#include <stdexcept>
#include <string>

#include "handles.h"

namespace pellmora::bench {

// Anything that keeps the benchmark from measuring: a program that does not start, a window
// that never shows up. The message says what and why.
class BenchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws BenchError naming the failed call and GetLastError's text.
[[noreturn]] void ThrowLastError(const std::string& failedCall);

// A started program. It is asked to end, and ended by force if it does not, when this object
// goes.
class ChildProcess {
 public:
  ChildProcess(const std::wstring& exe, const std::wstring& arguments);
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  HANDLE Handle() const { return process_.get(); }
  DWORD Id() const { return processId_; }
  bool HasEnded() const;

  // Posts WM_QUIT to the program's main thread, which ends its message loop, and waits for it
  // to end; terminates it after a few seconds.
  void Stop();

 private:
  UniqueKernelHandle process_;
  UniqueKernelHandle thread_;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
};

// The window farm with `count` windows, all shown by the time the constructor returns.
class WindowFarm {
 public:
  WindowFarm(const std::wstring& farmExe, int count);

 private:
  std::wstring readyName_;
  UniqueKernelHandle ready_;
  ChildProcess process_;
};

// The path of `fileName` in the folder of this executable.
std::wstring BesideThisProgram(const std::wstring& fileName);

}  // namespace pellmora::bench
