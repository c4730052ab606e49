#pragma once

// Where a refresh spends its time: each step of it run alone over the same windows, so that a
// slow refresh can be pinned on the window manager calls, the decoding, the list box or the
// repaint.

#include <string>
#include <vector>

#include "main_window/uMain.h"
#include "windows/window_listing.h"

namespace pellmora::bench {

struct StepTime {
  std::string step;
  double ms = 0;  // median over the runs, for all the windows together
};

// Each step `runs` times after one warm-up run; `form` must be Form1 and hidden.
std::vector<StepTime> BreakDownRefresh(TForm1& form, int runs);

}  // namespace pellmora::bench
