#pragma once

// Saying on the command line what happened, from the table of outcomes.

#include <exception>
#include <functional>

#include "text/outcomes.h"
#include "text/output_router.h"

// Where a command tells what happened, one outcome at a time, and which outcome it was: the
// command line (TellerTo), or the keeper's log.
using Teller = std::function<Outcome(const Happened&)>;

// Writes `happened`'s text where the command line writes it: a result to standard output, a
// message to standard error. Returns its outcome.
Outcome Tell(const Happened& happened, OutputRouter& output);

// Tells each outcome on the command line, as Tell does.
Teller TellerTo(OutputRouter& output);

// Tells an unexpected failure as far as it can and returns its exit code, 7.
int TellFailure(const std::exception& failure, OutputRouter& output) noexcept;
