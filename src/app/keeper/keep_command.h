#pragma once

// `--keep`: the keeper, one per user session, and `--keep --stop`, which ends it.

#include "core/command_line.h"
#include "text/outcomes.h"
#include "text/output_router.h"

// Keeps the windows until the keeper is stopped (its menu, --keep --stop, the session's end);
// kKeeperRuns at once when one runs already in this session. With --stop: ends the keeper that
// runs and waits for it to end, or kNoKeeper.
Outcome KeepWindows(const pellmora::core::KeepCommand& keep, OutputRouter& output);
