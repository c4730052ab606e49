#pragma once

// Memory and GUI objects of a running program, seen from outside.

#include <string>

#include "forms/win32.h"

namespace pellmora::bench {

// As PROCESS_MEMORY_COUNTERS_EX reports them. Wine fills them from the Linux process:
// PagefileUsage and PeakPagefileUsage are both its resident anonymous memory now (RssAnon),
// the working set is VmRSS and its peak VmHWM, and PrivateUsage stays 0.
struct MemorySnapshot {
  SIZE_T privateUsage = 0;
  SIZE_T pagefileUsage = 0;
  SIZE_T peakPagefileUsage = 0;
  SIZE_T workingSet = 0;
  SIZE_T peakWorkingSet = 0;
  DWORD userObjects = 0;  // GetGuiResources; Wine does not count them and answers 0
  DWORD gdiObjects = 0;
  int windows = 0;  // the main window and its descendants

  // Private bytes: PrivateUsage where the system reports it, PagefileUsage otherwise.
  SIZE_T PrivateBytes() const { return privateUsage != 0 ? privateUsage : pagefileUsage; }
};

// Once the program's memory has settled: working set and pagefile usage unchanged for half a
// second.
MemorySnapshot TakeSnapshot(HANDLE process, HWND mainWindow);

struct MemoryFigures {
  MemorySnapshot started;
  // Half-way through the refreshes. A leak grows as much again across the second half; growth
  // that has stopped by then (the heap settling at its high-water mark) is paid once.
  MemorySnapshot halfway;
  MemorySnapshot refreshed;  // after the refreshes
  int refreshes = 0;
  int listed = 0;      // entries after the last refresh
  double clickMs = 0;  // median time for Refresh to be pressed and the list filled again
};

// Starts Pellmora, takes a snapshot once it is up, presses its Refresh button `refreshes` times
// from outside (BM_CLICK) and takes another. Checks that a press really refreshes the list.
MemoryFigures MeasurePellmoraMemory(const std::wstring& pellmoraExe, int refreshes);

// The minimal program once it is up.
MemorySnapshot MeasureMinimalMemory(const std::wstring& minimalExe);

}  // namespace pellmora::bench
