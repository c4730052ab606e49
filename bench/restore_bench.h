#pragma once

// `--restore` of a saved listing against `--list --details` on the same desktop: both read every
// window once, and a restore that finds everything in place should cost about as much.

#include <string>

namespace pellmora::bench {

struct RestoreFigures {
  int listed = 0;        // lines --list --details wrote
  int lines = 0;         // lines of the layout restored
  double listMs = 0;     // median, from CreateProcess to the end of Pellmora.exe
  double restoreMs = 0;  // the same for --restore
};

// Saves the listing of the desktop as it is, keeps `lines` of its lines spread over it, and times
// Pellmora.exe `--list --details` and `--restore` of those lines in turns, `runs` times each
// after `warmUp` unmeasured turns. Throws BenchError when a run fails, or when a restore writes
// anything (every window is in place: there is nothing to write).
RestoreFigures MeasureRestore(const std::wstring& pellmoraExe, int lines, int runs, int warmUp);

}  // namespace pellmora::bench
