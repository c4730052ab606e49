#pragma once

// Start-up time: from creating the process to its main window shown, one process per run.

#include <string>
#include <vector>

namespace pellmora::bench {

// How a run knows the program is up.
enum class ReadySignal {
  InputIdle,  // WaitForInputIdle returns: the program waits for input after its first paint
  Shown,      // its main window is visible (polled every millisecond)
};

struct StartedProgram {
  std::wstring exe;
  const wchar_t* windowClass;  // of its main window
  bool hasWindowList;          // Pellmora: its list must be filled once it is up
};

// The median start-up time of each program in milliseconds, over `runs` starts after `warmUp`
// ones. The programs take turns, and each start ends the program before the next. Throws
// BenchError when a program does not come up, or comes up without its window or list.
std::vector<double> MeasureStartup(const std::vector<StartedProgram>& programs, ReadySignal signal,
                                   int runs, int warmUp);

}  // namespace pellmora::bench
