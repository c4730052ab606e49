/*
 * Starts the window farm and holds the caller until its windows are up. The constructor makes a
 * named event, passes the name on the farm's command line and waits for the event or the farm's
 * end, so the event must exist before the process starts. Failures are thrown as BenchError.
 */
#include "child_process.h"

#include "forms/errors.h"
#include "forms/text.h"

namespace pellmora::bench {
namespace {

constexpr DWORD kFarmTimeoutMs = 600'000;

forms::UniqueKernelHandle CreateReadyEvent(const std::wstring& name) {
  forms::UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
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

WindowFarm::WindowFarm(const std::wstring& farmExe, int count, const std::wstring& movesName)
    : readyName_(FarmEventName()),
      ready_(CreateReadyEvent(readyName_)),
      process_(farmExe, std::to_wstring(count) + L" " + readyName_ +
                            (movesName.empty() ? L"" : L" " + movesName)) {
  // The event stands first because the wait reports the lowest signalled index: a farm that
  // signalled and then ended still counts as ready.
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
    // A result as long as the buffer means that the path was cut, so the buffer doubles, 260 to
    // 520 and on, until it fits.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

}  // namespace pellmora::bench
