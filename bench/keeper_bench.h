#pragma once

// The keeper (`Pellmora.exe --keep <folder>`) seen from outside: what it costs while nothing
// changes, whether its memory grows as it goes on looking, and how soon it puts a layout back
// once the monitors have changed and settled, against `--restore` of the same layout.

#include <optional>
#include <string>

#include "memory_bench.h"

namespace pellmora::bench {

struct KeeperPrograms {
  std::wstring pellmoraExe;  // runs the keeper
  std::wstring consoleExe;   // Pellmora.com: stops it, and runs --restore to compare with
  std::wstring farmExe;
};

// Processor time (user and system) over a span of wall time, read from the host's /proc.
struct KeeperSpan {
  double spanMs = 0;
  long long keeperMs = 0;
  long long serverMs = 0;  // the prefix's wineserver
  // The desktop's explorer.exe, which shows the keeper's icon and is told of every change to
  // its tip; nothing when it is no process of the host.
  std::optional<long long> explorerMs{};
};

struct KeeperIdle {
  int windows = 0;     // farm windows on the desktop
  int kept = 0;        // lines in the layout file once keeping started
  KeeperSpan first{};  // from past the first look, over the span asked for
  // With minutes of memory asked for: private bytes and the rest once the first span is over and
  // again that many minutes after keeping started, and the processor time in between.
  std::optional<MemorySnapshot> memoryFirst{};
  std::optional<MemorySnapshot> memoryLast{};
  double memoryFirstMinutes = 0;
  double memoryLastMinutes = 0;
  std::optional<KeeperSpan> later{};
  // The wineserver and explorer.exe over a span of their own with the farm there, before the
  // keeper starts and once it has ended (the keeper's figures 0).
  KeeperSpan before{};
  KeeperSpan after{};
};

// Starts a window farm of `windows` and a keeper with a folder of its own, waits until it keeps
// every farm window (its layout file holds them), and measures it from then on over `spanMs`;
// with `memoryMinutes` > 0, also its memory after that span and `memoryMinutes` after keeping
// started. Throws BenchError when the keeper does not start keeping, or ends.
KeeperIdle MeasureKeeperIdle(const KeeperPrograms& programs, int windows, double spanMs,
                             int memoryMinutes);

// Times of one put-back, in ms.
struct PutBackTimes {
  // The keeper: from the end of the settle time (the display mode set back, plus the settle
  // time) to the first window moved and to the last window back.
  double keeperFirstMs = 0;
  double keeperLastMs = 0;
  // --restore: from CreateProcess to the first window moved, the last back, and its end.
  double restoreFirstMs = 0;
  double restoreLastMs = 0;
  double restoreEndMs = 0;
  // How long setting the display mode back took: the keeper's settle time counts from within it,
  // and the keeper's figures from its start.
  double setBackMs = 0;
};

struct PutBack {
  int windows = 0;
  int runs = 0;
  int lines = 0;               // in the layout put back
  PutBackTimes median{};       // of each figure on its own
  int mostMovesOfAWindow = 0;  // in any run, by either: 1 when each window was moved once
  double leastRatio = 0;
  double mostRatio = 0;  // keeperLastMs / restoreEndMs, runs' range
};

// A farm of `windows` windows kept by a keeper; each run moves them all elsewhere while the
// display is set to 1024x768 and sets it back, and times the keeper's putting them back; then
// stops the keeper, moves them elsewhere again and times `Pellmora.com --restore` of the
// keeper's layout file. Throws BenchError when a window does not come back.
PutBack MeasurePutBack(const KeeperPrograms& programs, int windows, int runs);

// How soon the keeper answers its menu while it puts many windows back.
struct Answering {
  int windows = 0;
  int probes = 0;        // commands posted, one after another, each once the last was answered
  double longestMs = 0;  // from posting a command to its answer in the log
  double medianMs = 0;
  double puttingBackMs = 0;  // from the putting back's start seen in the log to its end
};

// A farm of `windows` windows kept by a keeper, moved elsewhere while the display is 1024x768 and
// the display set back; while the keeper puts them back, a command of its menu is posted to its
// window again and again, each timed to its answer in the keeper's log.
Answering MeasureAnswering(const KeeperPrograms& programs, int windows);

}  // namespace pellmora::bench
