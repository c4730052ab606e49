#pragma once

// Refreshing the window list: TForm1::RefreshWindowList against a bare loop that reads the same
// titles into a vector, over the same windows in the same run.

#include "main_window/uMain.h"
#include "windows/window_listing.h"

namespace pellmora::bench {

struct RefreshFigures {
  int listed = 0;  // entries in the list after each refresh
  double bareMs = 0;
  double refreshMs = 0;
};

// Times both `runs` times each, alternating which goes first, after `warmUp` runs of each;
// returns the medians. `form` must be Form1. Throws BenchError when the two ever list a
// different number of windows (the desktop changed under the measurement).
RefreshFigures MeasureRefresh(TForm1& form, int runs, int warmUp);

}  // namespace pellmora::bench
