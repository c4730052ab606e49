#pragma once

// `--gather`: bringing back every window that no monitor shows.

#include "text/outcomes.h"
#include "text/telling.h"

// Moves each listed window in the normal state whose outer frame overlaps no monitor's work
// area onto the nearest one, keeping its size (core::GatheredPosition). Tells one line per
// window brought back, "(x, y)" where its frame now is, a tab and its title as --list writes
// it; a window counts as brought back when its frame overlaps a work area after the move, also
// when it is not where it was asked to go. Tells each one that was not. Returns what the
// command came to: done, also when no window was lost, else the worst of the moves (Worse).
Outcome GatherLostWindows(const Teller& tell);
