#pragma once

// `--restore`: every window of a layout that `--list --details` saved, back in its place, its
// size and its state.

#include "core/command_line.h"
#include "text/outcomes.h"
#include "text/output_router.h"

// Reads the layout (a damaged one moves nothing: exit 1, naming the line), then puts back the
// window each line stands for (core::MatchSavedWindows), waiting up to `restore.wait` for those
// that are not there yet. Writes the details line of each window it changed, tells each line
// whose window is not there and each window that did not answer or did not move, and returns
// the worst of what happened (Worse).
Outcome RestoreLayout(const pellmora::core::RestoreCommand& restore, OutputRouter& output);
