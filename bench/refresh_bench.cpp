/*
 * Times a refresh of the form's window list against a minimal EnumWindows loop in the same
 * process. Both run once in each round and must find the same number of windows; only rounds after
 * the warm-up reach the medians.
 */
#include "refresh_bench.h"

#include <cstring>
#include <string>
#include <vector>

#include "child_process.h"
#include "timing.h"

namespace pellmora::bench {
namespace {

BOOL CALLBACK CollectTitle(HWND window, LPARAM titles) noexcept {
  char title[TitleBufferChars];
  const int length = GetWindowTextA(window, title, TitleBufferChars);
  if (length > 0 && IsWindowVisible(window)) {
    try {
      reinterpret_cast<std::vector<std::string>*>(titles)->emplace_back(
          title, static_cast<std::size_t>(length));
    } catch (...) {
      // An exception must not pass through EnumWindows, so running out of memory ends the
      // enumeration instead.
      return FALSE;
    }
  }
  return TRUE;
}

// The baseline: the titles of the visible, titled top-level windows, read the plain way.
std::size_t ListTitlesBare() {
  std::vector<std::string> titles;
  EnumWindows(CollectTitle, reinterpret_cast<LPARAM>(&titles));
  return titles.size();
}

void DispatchPending() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

RefreshFigures MeasureRefresh(TForm1& form, int runs, int warmUp) {
  std::vector<double> bare;
  std::vector<double> refresh;
  int listed = 0;
  for (int run = 0; run < warmUp + runs; ++run) {
    double bareMs = 0;
    double refreshMs = 0;
    std::size_t bareCount = 0;
    for (int turn = 0; turn < 2; ++turn) {
      // Empties the queue before the clock starts, so messages left by the previous turn are not
      // charged to this one.
      DispatchPending();
      // Even rounds run the bare loop first, odd rounds the refresh: in round 1, turn 0 compares
      // true with false and goes to the refresh.
      if ((turn == 0) == (run % 2 == 0)) {
        const Stopwatch clock;
        bareCount = ListTitlesBare();
        bareMs = clock.ElapsedMs();
      } else {
        const Stopwatch clock;
        form.RefreshWindowList();
        refreshMs = clock.ElapsedMs();
      }
    }
    listed = form.ListBoxWindows.Count();
    if (bareCount != static_cast<std::size_t>(listed)) {
      throw BenchError("the bare loop found " + std::to_string(bareCount) +
                       " windows and RefreshWindowList listed " + std::to_string(listed));
    }
    if (run >= warmUp) {
      bare.push_back(bareMs);
      refresh.push_back(refreshMs);
    }
  }
  return {listed, Median(bare), Median(refresh)};
}

}  // namespace pellmora::bench
