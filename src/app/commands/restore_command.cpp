/*
 * Reads and parses the whole layout before touching a window, so a fault in either step returns
 * with nothing moved. The parsed lines then go to one LayoutRestorer, which WaitForWindow runs
 * again as the desktop changes until it is done or the wait is over.
 */
#include "commands/restore_command.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "layouts/layout_file.h"
#include "layouts/layout_restorer.h"
#include "commands/window_wait.h"
#include "core/saved_layout.h"
#include "forms/text.h"
#include "text/telling.h"

namespace {

namespace core = pellmora::core;
using pellmora::forms::Utf8ToWide;

// Where a fault in the layout is: "<file>:<line>", or the file alone.
std::wstring Where(const core::RestoreCommand& restore, int line) {
  std::wstring where = restore.file == "-" ? L"standard input" : Utf8ToWide(restore.file);
  if (line > 0) {
    where += L":" + pellmora::forms::DecimalText(line);
  }
  return where;
}

}  // namespace

Outcome RestoreLayout(const core::RestoreCommand& restore, OutputRouter& output) {
  const auto unreadable = [&](int line, std::string_view reason) {
    Happened happened = Happened::Because(Outcome::kLayoutUnreadable, Utf8ToWide(reason));
    happened.name = Where(restore, line);
    return Tell(happened, output);
  };
  auto bytes = ReadLayoutFile(restore.file);
  if (const auto* fault = std::get_if<UnreadableLayout>(&bytes)) {
    return unreadable(0, fault->reason);
  }
  core::LayoutReading reading = core::ReadSavedLayout(std::get<std::string>(bytes));
  if (const auto* fault = std::get_if<core::LayoutFault>(&reading)) {
    return unreadable(fault->line, fault->reason);
  }

  LayoutRestorer restorer(std::move(std::get<std::vector<core::SavedWindow>>(reading)),
                          TellerTo(output));
  // The result is not needed: Finish gives the outcome whether the restorer was done or time ran
  // out. With a wait of 0 this runs once.
  WaitForWindow(restore.wait, [&] {
    restorer.PutBackThoseShown();
    return restorer.Done();
  });
  return restorer.Finish();
}
