#include "started_process.h"

#include <stdexcept>

#include "forms/errors.h"
#include "forms/text.h"

namespace pellmora::testing {
namespace {

constexpr DWORD kStopTimeoutMs = 10'000;

}  // namespace

StartedProcess::StartedProcess(const std::wstring& exe, const std::wstring& arguments,
                               const std::optional<StandardHandles>& standardHandles) {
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
    inherit = standardHandles->output || standardHandles->error;
  }
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, inherit ? TRUE : FALSE, 0,
                      nullptr, nullptr, &startup, &started)) {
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

bool StartedProcess::HasEnded() const {
  return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> StartedProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (!HasEnded() || !GetExitCodeProcess(process_.get(), &code)) {
    return std::nullopt;
  }
  return code;
}

std::optional<DWORD> StartedProcess::WaitForExit(std::chrono::milliseconds timeout) {
  WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count()));
  return ExitCode();
}

void StartedProcess::Stop() {
  if (HasEnded()) {
    return;
  }
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  if (WaitForSingleObject(process_.get(), kStopTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), kStopTimeoutMs);
  }
}

}  // namespace pellmora::testing
