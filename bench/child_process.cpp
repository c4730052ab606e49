#include "child_process.h"

#include "forms/errors.h"
#include "forms/text.h"

namespace pellmora::bench {
namespace {

constexpr DWORD kStopTimeoutMs = 10'000;
constexpr DWORD kFarmTimeoutMs = 600'000;

UniqueKernelHandle CreateReadyEvent(const std::wstring& name) {
  UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
  if (!event) {
    ThrowLastError("CreateEvent");
  }
  return event;
}

std::wstring FarmEventName() {
  static int farms = 0;
  return L"PellmoraBenchFarmReady-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++farms);
}

}  // namespace

void ThrowLastError(const std::string& failedCall) {
  throw BenchError(failedCall + " failed: " + forms::ErrorText(GetLastError()));
}

ChildProcess::ChildProcess(const std::wstring& exe, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) {
    commandLine += L" " + arguments;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    ThrowLastError("Starting " + forms::WideToUtf8(exe));
  }
  process_.reset(started.hProcess);
  thread_.reset(started.hThread);
  processId_ = started.dwProcessId;
  threadId_ = started.dwThreadId;
}

bool ChildProcess::HasEnded() const {
  return !process_ || WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

void ChildProcess::Stop() {
  if (HasEnded()) {
    return;
  }
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  if (WaitForSingleObject(process_.get(), kStopTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), kStopTimeoutMs);
  }
}

WindowFarm::WindowFarm(const std::wstring& farmExe, int count)
    : readyName_(FarmEventName()),
      ready_(CreateReadyEvent(readyName_)),
      process_(farmExe, std::to_wstring(count) + L" " + readyName_) {
  HANDLE waitFor[] = {ready_.get(), process_.Handle()};
  const DWORD result = WaitForMultipleObjects(2, waitFor, FALSE, kFarmTimeoutMs);
  if (result == WAIT_OBJECT_0 + 1) {
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.Handle(), &exitCode);
    throw BenchError("The window farm ended with code " + std::to_string(exitCode) +
                     " before its windows were shown");
  }
  if (result != WAIT_OBJECT_0) {
    throw BenchError("The window farm did not show " + std::to_string(count) + " windows in time");
  }
}

std::wstring BesideThisProgram(const std::wstring& fileName) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      ThrowLastError("GetModuleFileName");
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

}  // namespace pellmora::bench
