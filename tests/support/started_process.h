#pragma once

// A program started by a test or by the benchmark, as a process of its own: started, asked how
// it is doing, and ended when the object goes, so that a failed check leaves nothing running.

#include <chrono>
#include <optional>
#include <string>

#include "forms/unique_handle.h"

namespace pellmora::testing {

class StartedProcess {
 public:
  // Where the program's standard output and error go: inheritable handles, or null for none,
  // as for a program started from a shortcut.
  struct StandardHandles {
    HANDLE output = nullptr;
    HANDLE error = nullptr;
  };

  // kSuspended: the process is made, but runs no code of its own until Resume(), so that a
  // watch on it can be set up first.
  enum class Start { kRunning, kSuspended };

  // Starts `exe` with `arguments` after its quoted path on the command line. Without
  // `standardHandles` the program gets what Windows gives a program started with none given.
  // Throws std::runtime_error, naming the program and the system's reason, when it cannot start.
  explicit StartedProcess(const std::wstring& exe, const std::wstring& arguments = {},
                          const std::optional<StandardHandles>& standardHandles = std::nullopt,
                          Start start = Start::kRunning);
  // Ends the program, if it still runs, as Stop() does.
  ~StartedProcess();
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  HANDLE Handle() const { return process_.get(); }
  DWORD Id() const { return processId_; }
  DWORD MainThreadId() const { return threadId_; }

  // Lets a process started suspended run.
  void Resume();

  bool HasEnded() const;
  // The exit code once the program has ended; nothing while it runs.
  std::optional<DWORD> ExitCode() const;
  // Blocks until the program ends or `timeout` passes; its exit code, or nothing when it still
  // runs. A test that has windows of its own waits with PumpUntil(HasEnded) instead, so that
  // they answer the program meanwhile.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);

  // Posts WM_QUIT to the program's main thread, which ends its message loop as closing its
  // window would, and waits for it to end; terminates it after a few seconds.
  void Stop();

 private:
  forms::UniqueKernelHandle process_;
  forms::UniqueKernelHandle thread_;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
  bool suspended_ = false;
};

}  // namespace pellmora::testing
