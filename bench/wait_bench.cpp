#include "wait_bench.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "child_process.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "host_processes.h"
#include "temp_file.h"
#include "timing.h"

namespace pellmora::bench {
namespace {

// Shorter spans hold too few looks to say anything.
constexpr double kShortestSpanMs = 3000;
constexpr DWORD kServerAloneMs = 3000;
constexpr DWORD kNothingFound = 3;
const char kPellmoraComm[] = "Pellmora.exe";
// A program with a late window starts this long after Pellmora.exe, past its start-up and first
// look.
constexpr DWORD kLateStartedAfterMs = 3000;
constexpr int kLateWaitSeconds = 30;

double Percent(long long cpuMs, double spanMs) {
  return static_cast<double>(cpuMs) * 100.0 / spanMs;
}

void SleepUntil(const Stopwatch& clock, double ms) {
  const double left = ms - clock.ElapsedMs();
  if (left > 0) {
    Sleep(static_cast<DWORD>(left));
  }
}

// Processor time of a host process in ms; throws once it cannot be read (the process has gone).
long long ProcessorTimeMs(int pid, const char* what) {
  const std::optional<long long> ms = e2e::HostProcessorTimeMs(pid);
  if (!ms) {
    throw BenchError(std::string("the processor time of ") + what + " cannot be read from /proc");
  }
  return *ms;
}

struct RunCost {
  double spanMs = 0;
  long long pellmoraMs = 0;
  long long serverMs = 0;
  int server = 0;
};

// One waiting Pellmora.exe, found on the host by `marker` in its command line.
RunCost MeasureRun(const std::wstring& pellmoraExe, const std::wstring& arguments,
                   const std::string& marker, int seconds) {
  const std::string shown = "Pellmora.exe " + forms::WideToUtf8(arguments);
  const TempFile output;
  const forms::UniqueKernelHandle written = output.OpenForChild();
  const Stopwatch clock;
  ChildProcess waiting(
      pellmoraExe, arguments,
      ChildProcess::StandardHandles{.output = written.get(), .error = written.get()});
  const double spanEnd = seconds * 1000.0 - kWaitSpanEndsBeforeMs;
  // Wine makes the host process before it gives it the program's name and command line.
  std::optional<int> pellmora;
  while (!pellmora && clock.ElapsedMs() < spanEnd - kShortestSpanMs) {
    pellmora = e2e::HostProcessRunning(kPellmoraComm, marker);
    if (!pellmora) {
      Sleep(20);
    }
  }
  if (!pellmora) {
    throw BenchError(shown + " is no process of the host (/proc through drive Z:)");
  }
  const std::optional<int> server = e2e::WineServerOf(*pellmora);
  if (!server) {
    throw BenchError("no wineserver of this prefix among the host's processes");
  }
  // Reading /proc through drive Z: asks wineserver too: only the two readings fall in the span.
  SleepUntil(clock, std::max(kWaitSpanFromMs, clock.ElapsedMs()));
  const double from = clock.ElapsedMs();
  const long long pellmoraBefore = ProcessorTimeMs(*pellmora, "Pellmora.exe");
  const long long serverBefore = ProcessorTimeMs(*server, "wineserver");
  SleepUntil(clock, spanEnd);
  const long long pellmoraAfter = ProcessorTimeMs(*pellmora, "Pellmora.exe");
  const long long serverAfter = ProcessorTimeMs(*server, "wineserver");
  const double to = clock.ElapsedMs();
  if (waiting.HasEnded()) {
    throw BenchError(shown + " ended before the span was measured: " + output.Read());
  }
  if (to - from < kShortestSpanMs) {
    throw BenchError(shown + " was found too late to measure a span of " +
                     std::to_string(static_cast<int>(kShortestSpanMs)) + " ms");
  }
  const std::optional<DWORD> exitCode = waiting.WaitForExit(std::chrono::seconds(seconds + 30));
  if (exitCode != kNothingFound) {
    throw BenchError(shown + " ended with " +
                     (exitCode ? std::to_string(*exitCode) : "nothing (still running)") +
                     " instead of 3: " + output.Read());
  }
  return {.spanMs = to - from,
          .pellmoraMs = pellmoraAfter - pellmoraBefore,
          .serverMs = serverAfter - serverBefore,
          .server = *server};
}

double LateWindowRun(const std::wstring& pellmoraExe, const std::wstring& farmExe) {
  // The one window of a farm of one, which no window of a larger farm shares.
  const std::wstring title = L"Farm window 00001 of 00001 - notes.txt - Editor";
  const std::wstring arguments =
      L"--move --wait " + std::to_wstring(kLateWaitSeconds) + L" \"" + title + L"\" 100 100";
  const TempFile output;
  const forms::UniqueKernelHandle written = output.OpenForChild();
  ChildProcess waiting(
      pellmoraExe, arguments,
      ChildProcess::StandardHandles{.output = written.get(), .error = written.get()});
  Sleep(kLateStartedAfterMs);
  // A program that starts while Pellmora waits: it makes its window, shows it, and then says so.
  const WindowFarm late(farmExe, 1);
  const Stopwatch clock;
  const std::optional<DWORD> exitCode = waiting.WaitForExit(std::chrono::seconds(kLateWaitSeconds));
  const double ms = clock.ElapsedMs();
  if (exitCode != 0u) {
    throw BenchError("Pellmora.exe " + forms::WideToUtf8(arguments) + " ended with " +
                     (exitCode ? std::to_string(*exitCode) : "nothing (still running)") +
                     " instead of 0: " + output.Read());
  }
  return ms;
}

}  // namespace

LateWindow MeasureLateWindow(const std::wstring& pellmoraExe, const std::wstring& farmExe,
                             int runs) {
  std::vector<double> ms;
  for (int run = 1; run <= runs; ++run) {
    ms.push_back(LateWindowRun(pellmoraExe, farmExe));
  }
  return {.runs = runs, .medianMs = Median(ms), .mostMs = *std::max_element(ms.begin(), ms.end())};
}

WaitCost MeasureWaitCost(const std::wstring& pellmoraExe, WaitKind kind, int seconds, int runs) {
  WaitCost cost{.runs = runs, .leastPercent = 100.0 * runs};
  int server = 0;
  for (int run = 1; run <= runs; ++run) {
    // A title and a program nobody has, and a name for Pellmora's process on the host.
    const std::string marker = "pellmora-bench-absent-" + std::to_string(GetCurrentProcessId()) +
                               "-" + std::to_string(run);
    const TempFile layout;
    layout.Write("0x1\t" + marker + ".exe\t10\t20\t300\t200\tnormal\t" + marker + "\r\n");
    const std::wstring wait = L"--wait " + std::to_wstring(seconds) + L" ";
    const std::wstring layoutPath = layout.Path();
    const RunCost measured =
        kind == WaitKind::kMove
            ? MeasureRun(pellmoraExe,
                         L"--move " + wait + L"\"" + forms::Utf8ToWide(marker) + L"\" 0 0", marker,
                         seconds)
            : MeasureRun(pellmoraExe, L"--restore " + wait + L"\"" + layoutPath + L"\"",
                         forms::WideToUtf8(layoutPath.substr(layoutPath.find_last_of(L'\\') + 1)),
                         seconds);
    cost.spanMs += measured.spanMs;
    cost.pellmoraMs += measured.pellmoraMs;
    cost.serverMs += measured.serverMs;
    const double both = Percent(measured.pellmoraMs + measured.serverMs, measured.spanMs);
    cost.leastPercent = std::min(cost.leastPercent, both);
    cost.mostPercent = std::max(cost.mostPercent, both);
    server = measured.server;
  }
  const long long serverBefore = ProcessorTimeMs(server, "wineserver");
  const Stopwatch clock;
  Sleep(kServerAloneMs);
  const long long serverAfter = ProcessorTimeMs(server, "wineserver");
  cost.serverAlonePercent = Percent(serverAfter - serverBefore, clock.ElapsedMs());
  return cost;
}

std::string HostLoadAverage() {
  HANDLE file = CreateFileW(L"Z:\\proc\\loadavg", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return "?";
  }
  const forms::UniqueKernelHandle opened(file);
  char text[128] = {};
  DWORD got = 0;
  if (!ReadFile(file, text, sizeof text - 1, &got, nullptr)) {
    return "?";
  }
  // "2.31 1.80 1.52 3/612 4242": the first three fields.
  std::string fields(text, got);
  std::size_t end = 0;
  for (int field = 0; field < 3 && end != std::string::npos; ++field) {
    end = fields.find(' ', end + (field > 0 ? 1 : 0));
  }
  return fields.substr(0, end);
}

}  // namespace pellmora::bench
