/*
 * Looks up an outcome's text in the table and sends it through the router, handing the outcome
 * back even when that text is empty.
 */
#include "text/telling.h"

#include <string>

#include "forms/text.h"

Outcome Tell(const Happened& happened, OutputRouter& output) {
  if (const std::wstring text = CommandLineTextOf(happened); !text.empty()) {
    if (IsResult(happened.outcome)) {
      output.WriteResult(text + L'\n');
    } else {
      output.TellMessage(text);
    }
  }
  return happened.outcome;
}

Teller TellerTo(OutputRouter& output) {
  // The router is captured by reference, so it must outlive the returned function.
  return [&output](const Happened& happened) { return Tell(happened, output); };
}

int TellFailure(const std::exception& failure, OutputRouter& output) noexcept {
  try {
    Tell(Happened::Because(Outcome::kFailed, pellmora::forms::Utf8ToWide(failure.what())), output);
  } catch (...) {
    // Out of memory even for the message: the exit code alone says it.
  }
  return ExitCodeOf(Outcome::kFailed);
}
