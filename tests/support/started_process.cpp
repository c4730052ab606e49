/*
 * Runs a child process from its creation to its end, keeping its process and main-thread handles
 * and ids. The constructor fills them all or throws; the waits and the exit code then read the
 * process handle. The destructor goes through Stop(), which asks a running child to quit before it
 * terminates it.
 */
#include "started_process.h"

#include <stdexcept>
#include <utility>

#include "forms/errors.h"
#include "forms/text.h"

namespace pellmora::testing {
namespace {

constexpr DWORD kStopTimeoutMs = 10'000;

}  // namespace

StartedProcess::StartedProcess(const std::wstring& exe, const std::wstring& arguments,
                               const std::optional<StandardHandles>& standardHandles, Start start) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) {
    commandLine += L" " + arguments;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  bool inherit = false;
  if (standardHandles) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = standardHandles->output;
    startup.hStdError = standardHandles->error;
    // With both handles null the flag above still stands, so the child gets no output, and nothing
    // needs inheriting.
    inherit = standardHandles->output || standardHandles->error;
  }
  PROCESS_INFORMATION started{};
  suspended_ = start == Start::kSuspended;
  // CreateProcessW may write into the command line, hence the mutable data().
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, inherit ? TRUE : FALSE,
                      suspended_ ? CREATE_SUSPENDED : 0, nullptr, nullptr, &startup, &started)) {
    const DWORD error = GetLastError();
    throw std::runtime_error("Starting " + forms::WideToUtf8(commandLine) +
                             " failed: " + forms::ErrorText(error));
  }
  process_.reset(started.hProcess);
  thread_.reset(started.hThread);
  processId_ = started.dwProcessId;
  threadId_ = started.dwThreadId;
}

StartedProcess::~StartedProcess() {
  Stop();
}

void StartedProcess::Resume() {
  // Clearing the flag makes a second call do nothing and lets Stop() treat the child as running.
  if (std::exchange(suspended_, false)) {
    ResumeThread(thread_.get());
  }
}

bool StartedProcess::HasEnded() const {
  return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> StartedProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  // HasEnded() comes first because GetExitCodeProcess succeeds for a running process too, giving
  // STILL_ACTIVE.
  if (!HasEnded() || !GetExitCodeProcess(process_.get(), &code)) {
    return std::nullopt;
  }
  return code;
}

std::optional<DWORD> StartedProcess::WaitForExit(std::chrono::milliseconds timeout) {
  // The result can be ignored: ExitCode() looks again, so an exit just after the timeout still
  // counts.
  WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count()));
  return ExitCode();
}

void StartedProcess::Stop() {
  if (HasEnded()) {
    return;
  }
  if (suspended_) {  // it never ran: there is nothing to let end on its own
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), kStopTimeoutMs);
    return;
  }
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  if (WaitForSingleObject(process_.get(), kStopTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), kStopTimeoutMs);
  }
}

}  // namespace pellmora::testing
