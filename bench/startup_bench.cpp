/*
 * Starts each program repeatedly and reports the median time until it is up. The clock runs from
 * just before the process is created to the chosen ready signal; the checks of the main window and
 * its list come after the time is taken.
 */
#include "startup_bench.h"

#include <vector>

#include "child_process.h"
#include "forms/text.h"
#include "program_windows.h"
#include "timing.h"

namespace pellmora::bench {
namespace {

constexpr DWORD kStartTimeoutMs = 30'000;

void WaitUntilShown(const ChildProcess& child, const wchar_t* windowClass) {
  const Stopwatch clock;
  while (!FindShownWindow(child.Id(), windowClass)) {
    // A program that has already ended is reported at once instead of after the 30 seconds.
    if (child.HasEnded() || clock.ElapsedMs() > kStartTimeoutMs) {
      throw BenchError("no visible window of class " + forms::WideToUtf8(windowClass));
    }
    Sleep(1);
  }
}

// Starts the program once and returns the milliseconds until it was up.
double TimeOneStart(const StartedProgram& program, ReadySignal signal) {
  const std::string name = forms::WideToUtf8(program.exe);
  const Stopwatch clock;
  ChildProcess child(program.exe, L"");
  if (signal == ReadySignal::InputIdle) {
    if (WaitForInputIdle(child.Handle(), kStartTimeoutMs) != 0) {
      throw BenchError(name + " did not become idle");
    }
  } else {
    WaitUntilShown(child, program.windowClass);
  }
  const double elapsed = clock.ElapsedMs();

  HWND window = FindShownWindow(child.Id(), program.windowClass);
  if (!window) {
    throw BenchError(name + " was up without a visible main window");
  }
  // ListBoxCount answers -1 when the list does not reply, so that fails here like an empty list.
  if (program.hasWindowList && ListBoxCount(FindChild(window, L"ListBox", nullptr)) <= 0) {
    throw BenchError(name + " was up with an empty window list");
  }
  return elapsed;
}

}  // namespace

std::vector<double> MeasureStartup(const std::vector<StartedProgram>& programs, ReadySignal signal,
                                   int runs, int warmUp) {
  std::vector<std::vector<double>> times(programs.size());
  for (int run = 0; run < warmUp + runs; ++run) {
    // One start of each program per round spreads slow changes in the machine's load over all of
    // them, rather than onto one.
    for (std::size_t index = 0; index < programs.size(); ++index) {
      const double elapsed = TimeOneStart(programs[index], signal);
      // Warm-up starts are checked like the others but not recorded.
      if (run >= warmUp) {
        times[index].push_back(elapsed);
      }
    }
  }
  std::vector<double> medians;
  for (const std::vector<double>& samples : times) {
    medians.push_back(Median(samples));
  }
  return medians;
}

}  // namespace pellmora::bench
