#pragma once

// What `--wait` costs while the window it waits for does not come: the processor time of the
// waiting Pellmora.exe and of the wineserver that answers its looks at the desktop. Both are
// read from the host's /proc (drive Z:), since Wine does not keep another process's times.

#include <string>

namespace pellmora::bench {

// Each run is measured from this long after CreateProcess (past the start-up, which costs what
// starting any Wine program costs, and past the first look at the desktop) until this long
// before its wait runs out, counted from CreateProcess, which is before Pellmora's own count
// begins: the process still waits then.
inline constexpr double kWaitSpanFromMs = 1500;
inline constexpr double kWaitSpanEndsBeforeMs = 500;

enum class WaitKind {
  kMove,     // --move --wait for a title no window has
  kRestore,  // --restore --wait of a layout whose one line names no window
};

struct WaitCost {
  int runs = 0;
  double spanMs = 0;         // wall time measured over, all runs together
  long long pellmoraMs = 0;  // processor time (user and system) of Pellmora.exe over it
  long long serverMs = 0;    // the same for the prefix's wineserver
  double leastPercent = 0;   // of both together, in the cheapest run, % of one core
  double mostPercent = 0;    // the same in the dearest run
  // The wineserver over a span of its own right after the runs, with no Pellmora running: what
  // the rest of the desktop costs it, % of one core.
  double serverAlonePercent = 0;
};

// Runs Pellmora.exe with `--wait <seconds>` `runs` times, one after the other, and measures each
// from past its start-up to shortly before it gives up. Throws BenchError when a run cannot be
// found on the host, ends too soon, or does not end with 3 (nothing found).
WaitCost MeasureWaitCost(const std::wstring& pellmoraExe, WaitKind kind, int seconds, int runs);

struct LateWindow {
  int runs = 0;
  double medianMs = 0;  // from the window shown to the end of Pellmora.exe, which moved it
  double mostMs = 0;
};

// Runs Pellmora.exe `--move --wait` for the window of a program started 3 s later, a window farm
// of one window (`farmExe`), which makes its window, shows it and then says so, as a program
// that is starting shows its window; `runs` times. Throws BenchError when a run does not end
// with 0 (the window moved).
LateWindow MeasureLateWindow(const std::wstring& pellmoraExe, const std::wstring& farmExe,
                             int runs);

// The host's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it ("2.31 1.80
// 1.52"); "?" when it cannot be read.
std::string HostLoadAverage();

}  // namespace pellmora::bench
