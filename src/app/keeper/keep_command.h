#pragma once

// `--keep`: the keeper, one per user session, and `--keep --stop`, which ends it.

#include "core/command_line.h"
#include "text/outcomes.h"
#include "text/output_router.h"

// Keeps the windows until the keeper is stopped (its menu, --keep --stop, the session's end);
// kKeeperRuns at once when one runs already in this session with the same folder, or none where
// none was asked for; kKeeperRunsElsewhere when it runs with another; kKeeperLockHeld when its
// lock is held and no keeper answers. With --stop: ends the keeper that runs and waits for it to
// end as long as it answers, or kNoKeeper.
Outcome KeepWindows(const pellmora::core::KeepCommand& keep, OutputRouter& output);
