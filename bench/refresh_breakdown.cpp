/*
 * Times the parts of a window list refresh one by one, beside the whole of it. The top-level
 * windows and their titles are read once at the start, and the title, visibility and conversion
 * steps work over these fixed lists. Every step goes through MedianTime, which discards a first
 * warm-up call. The order matters at the end: the form is shown just for the repaint step, then
 * hidden and its list refreshed again.
 */
#include "refresh_breakdown.h"

#include <algorithm>
#include <functional>

#include "timing.h"

namespace pellmora::bench {
namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) noexcept {
  try {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  } catch (...) {
    // No exception may cross EnumWindows; FALSE ends the enumeration with the windows found so
    // far.
    return FALSE;
  }
  return TRUE;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// One window as the steps need it: the wide title feeds the conversion and list box steps, the
// ANSI one the vector step.
struct Listed {
  HWND window;
  std::string ansiTitle;
  std::wstring shownTitle;
};

// What a refresh lists, read once outside the measurement.
std::vector<Listed> ReadListed(const std::vector<HWND>& windows) {
  std::vector<Listed> listed;
  for (HWND window : windows) {
    wchar_t title[TitleBufferChars] = {};
    const int length = GetWindowTextW(window, title, TitleBufferChars);
    if (length > 0 && IsWindowVisible(window)) {
      char ansi[TitleBufferChars] = {};
      // A conversion that fails returns 0, which leaves an empty ANSI title but keeps the entry.
      const int bytes = WideCharToMultiByte(CP_ACP, 0, title, length, ansi, TitleBufferChars - 1,
                                            nullptr, nullptr);
      listed.push_back({window, std::string(ansi, static_cast<std::size_t>(std::max(bytes, 0))),
                        std::wstring(title, static_cast<std::size_t>(length))});
    }
  }
  return listed;
}

double MedianTime(int runs, const std::function<void()>& step) {
  std::vector<double> times;
  // Goes one past `runs`: with 3 runs the step is called 4 times and the first call is not
  // recorded.
  for (int run = 0; run <= runs; ++run) {
    const Stopwatch clock;
    step();
    if (run > 0) {
      times.push_back(clock.ElapsedMs());
    }
  }
  return Median(times);
}

void Pump() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
  }
}

}  // namespace

std::vector<StepTime> BreakDownRefresh(TForm1& form, int runs) {
  const std::vector<HWND> windows = TopLevelWindows();
  const std::vector<Listed> listed = ReadListed(windows);
  std::vector<StepTime> steps;
  // Writes to a volatile must be kept, so the work behind each result is not optimised away.
  volatile int sink = 0;

  steps.push_back(
      {"RefreshWindowList, whole", MedianTime(runs, [&] { form.RefreshWindowList(); })});
  // The time includes collecting the handles in a new vector, as the step calls TopLevelWindows
  // whole.
  steps.push_back({"EnumWindows, callback only",
                   MedianTime(runs, [&] { sink = static_cast<int>(TopLevelWindows().size()); })});
  steps.push_back({"GetWindowTextA, every window", MedianTime(runs, [&] {
                     char title[TitleBufferChars];
                     for (HWND window : windows) {
                       sink = GetWindowTextA(window, title, TitleBufferChars);
                     }
                   })});
  steps.push_back({"GetWindowTextW, every window", MedianTime(runs, [&] {
                     wchar_t title[TitleBufferChars + 1];
                     for (HWND window : windows) {
                       sink = GetWindowTextW(window, title, TitleBufferChars + 1);
                     }
                   })});
  steps.push_back({"IsWindowVisible, every window", MedianTime(runs, [&] {
                     for (HWND window : windows) {
                       sink = IsWindowVisible(window);
                     }
                   })});
  // For a top-level window the same answer in one call: its parent, the desktop, is always shown.
  steps.push_back({"GetWindowLongW style & WS_VISIBLE, every window", MedianTime(runs, [&] {
                     for (HWND window : windows) {
                       sink = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
                     }
                   })});
  // Kept with each entry, so that a move finds the window it was listed for.
  steps.push_back({"GetWindowThreadProcessId, every window", MedianTime(runs, [&] {
                     for (HWND window : windows) {
                       sink = GetWindowThreadProcessId(window, nullptr) != 0;
                     }
                   })});
  steps.push_back({"WideCharToMultiByte, listed titles", MedianTime(runs, [&] {
                     char ansi[TitleBufferChars];
                     for (const Listed& entry : listed) {
                       sink = WideCharToMultiByte(CP_ACP, 0, entry.shownTitle.data(),
                                                  static_cast<int>(entry.shownTitle.size()), ansi,
                                                  TitleBufferChars - 1, nullptr, nullptr);
                     }
                   })});
  steps.push_back({"std::vector<std::string>, listed titles", MedianTime(runs, [&] {
                     // Built afresh in each run, so growing the vector and freeing its strings are
                     // part of the time.
                     std::vector<std::string> titles;
                     for (const Listed& entry : listed) {
                       titles.emplace_back(entry.ansiTitle);
                     }
                     sink = static_cast<int>(titles.size());
                   })});
  steps.push_back({"list box: clear, LB_ADDSTRING", MedianTime(runs, [&] {
                     // Lives until the end of the step, so what closing the update scope costs is
                     // timed too.
                     const forms::ListBox::UpdateScope repaintOnce(form.ListBoxWindows);
                     form.ListBoxWindows.Clear();
                     for (const Listed& entry : listed) {
                       form.ListBoxWindows.Add(entry.shownTitle.c_str());
                     }
                   })});
  // The repaint that follows a refresh, with the main window on screen.
  ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
  // Handles the messages that showing the window queued, so that they do not fall into the
  // measurement.
  Pump();
  steps.push_back({"repaint after a refresh (window shown)", MedianTime(runs, [&] {
                     { const forms::ListBox::UpdateScope repaintOnce(form.ListBoxWindows); }
                     // UpdateWindow has a pending WM_PAINT handled before it returns, which puts
                     // the painting inside the timed step.
                     UpdateWindow(form.ListBoxWindows.Handle());
                   })});
  ShowWindow(form.Handle(), SW_HIDE);
  Pump();
  // The list box step filled the list with titles directly; this lets the form build its own list
  // again.
  form.RefreshWindowList();
  return steps;
}

}  // namespace pellmora::bench
