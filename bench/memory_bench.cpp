/*
 * Measures how much memory and how many GUI objects a program holds by starting it as a child and
 * reading its counters from outside. Each measurement waits for the child to be idle with its
 * window shown, then lets TakeSnapshot wait for the counters to stop moving. For Pellmora,
 * snapshots are taken before, half-way through and after a series of Refresh presses, the second
 * of which must also list a newly opened window.
 */
#include "memory_bench.h"

#include <psapi.h>

#include <vector>

#include "child_process.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "program_windows.h"
#include "timing.h"

namespace pellmora::bench {
namespace {

constexpr DWORD kStartTimeoutMs = 30'000;
// Twenty readings half a second apart bound the wait at about ten seconds.
constexpr DWORD kSettleMs = 500;
constexpr int kMaxSettleReadings = 20;

// Starts `exe` and returns once it waits for input with its main window shown.
HWND WaitUntilUp(const ChildProcess& child, const std::wstring& exe, const wchar_t* windowClass) {
  // A non-zero answer is a failure: WAIT_TIMEOUT after 30 seconds, or WAIT_FAILED.
  if (WaitForInputIdle(child.Handle(), kStartTimeoutMs) != 0) {
    throw BenchError(forms::WideToUtf8(exe) + " did not become idle");
  }
  HWND window = FindShownWindow(child.Id(), windowClass);
  if (!window) {
    throw BenchError(forms::WideToUtf8(exe) + " has no visible main window");
  }
  return window;
}

// A visible top-level window of our own, to see that a refresh lists windows opened since.
forms::UniqueWindow CreateMarkerWindow() {
  // STATIC is a system class, so nothing has to be registered; the extended styles keep the marker
  // off the taskbar and from taking the foreground.
  forms::UniqueWindow marker(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC",
                                             L"Benchmark marker", WS_POPUP, 0, 0, 200, 40, nullptr,
                                             nullptr, GetModuleHandleW(nullptr), nullptr));
  if (!marker) {
    ThrowLastError("CreateWindowEx(marker)");
  }
  ShowWindow(marker.get(), SW_SHOWNOACTIVATE);
  return marker;
}

// SendMessageW returns only when the button has processed the click, so the time covers whatever
// the program does in direct response to it.
double Click(HWND button) {
  const Stopwatch clock;
  SendMessageW(button, BM_CLICK, 0, 0);
  return clock.ElapsedMs();
}

}  // namespace

MemorySnapshot TakeSnapshot(HANDLE process, HWND mainWindow) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  PROCESS_MEMORY_COUNTERS_EX last{};
  for (int reading = 0; reading < kMaxSettleReadings; ++reading) {
    counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof(counters))) {
      ThrowLastError("GetProcessMemoryInfo");
    }
    // The first reading has nothing to compare with, as `last` is still zero. If the counters
    // never repeat, the loop runs out and the last reading is used.
    if (reading > 0 && counters.WorkingSetSize == last.WorkingSetSize &&
        counters.PagefileUsage == last.PagefileUsage) {
      break;
    }
    last = counters;
    Sleep(kSettleMs);
  }
  MemorySnapshot snapshot;
  snapshot.privateUsage = counters.PrivateUsage;
  snapshot.pagefileUsage = counters.PagefileUsage;
  snapshot.peakPagefileUsage = counters.PeakPagefileUsage;
  snapshot.workingSet = counters.WorkingSetSize;
  snapshot.peakWorkingSet = counters.PeakWorkingSetSize;
  snapshot.userObjects = GetGuiResources(process, GR_USEROBJECTS);
  snapshot.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  snapshot.windows = CountWindowTree(mainWindow);
  return snapshot;
}

MemoryFigures MeasurePellmoraMemory(const std::wstring& pellmoraExe, int refreshes) {
  ChildProcess pellmora(pellmoraExe, L"");
  HWND form = WaitUntilUp(pellmora, pellmoraExe, L"TForm1");
  HWND list = FindChild(form, L"ListBox", nullptr);
  HWND refresh = FindChild(form, L"Button", L"Refresh");
  if (!list || !refresh) {
    throw BenchError("Pellmora's window has no list or no Refresh button");
  }

  MemoryFigures figures;
  figures.started = TakeSnapshot(pellmora.Handle(), form);
  // The first press also lists Pellmora's own window, which was hidden while the list was
  // first filled; the second must list a window opened in between.
  std::vector<double> clicks{Click(refresh)};
  const int before = ListBoxCount(list);
  {
    // Owned by this block only, so the marker is released before the remaining presses.
    const forms::UniqueWindow marker = CreateMarkerWindow();
    clicks.push_back(Click(refresh));
    const int after = ListBoxCount(list);
    if (after != before + 1) {
      throw BenchError(
          "pressing Refresh did not list a window opened since: " + std::to_string(before) +
          " entries before, " + std::to_string(after) + " after");
    }
  }
  // The two presses above count towards the total: with 5000 refreshes this loop stops at 2500 and
  // the next one at 5000.
  while (static_cast<int>(clicks.size()) < refreshes / 2) {
    clicks.push_back(Click(refresh));
  }
  figures.halfway = TakeSnapshot(pellmora.Handle(), form);
  while (static_cast<int>(clicks.size()) < refreshes) {
    clicks.push_back(Click(refresh));
  }
  figures.refreshed = TakeSnapshot(pellmora.Handle(), form);
  figures.refreshes = refreshes;
  figures.listed = ListBoxCount(list);
  figures.clickMs = Median(clicks);
  return figures;
}

MemorySnapshot MeasureMinimalMemory(const std::wstring& minimalExe) {
  ChildProcess minimal(minimalExe, L"");
  HWND window = WaitUntilUp(minimal, minimalExe, L"PellmoraBenchMinimal");
  return TakeSnapshot(minimal.Handle(), window);
}

}  // namespace pellmora::bench
