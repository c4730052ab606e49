#pragma once

// `--list` and `--list --details`: the windows the list shows, one line each.

#include "core/command_line.h"
#include "text/outcomes.h"
#include "text/output_router.h"

// Writes the title of each listed window as --list writes titles, or with --details its details
// line (a window that closed before its details could be read is left out).
Outcome ListWindows(const pellmora::core::ListCommand& list, OutputRouter& output);
