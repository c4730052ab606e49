#include "command_line_mode.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "layouts/lost_windows.h"
#include "commands/list_command.h"
#include "commands/move_command.h"
#include "commands/restore_command.h"
#include "core/command_line.h"
#include "forms/errors.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "keeper/keep_command.h"
#include "pellmora_version.h"
#include "text/app_title.h"
#include "text/output_router.h"
#include "text/telling.h"
#include "windows/physical_pixels_scope.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace {

namespace core = pellmora::core;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;

using UniqueArgv = pellmora::forms::UniqueHandle<LPWSTR*, &LocalFree>;

// The arguments after the program's name, split by the system's rules.
std::vector<std::wstring> Arguments() {
  int count = 0;
  const UniqueArgv argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv) {
    pellmora::forms::ThrowLastError("CommandLineToArgvW");
  }
  return std::vector<std::wstring>(argv.get() + std::min(count, 1), argv.get() + count);
}

Outcome Run(const core::ListCommand& list, OutputRouter& output) {
  return ListWindows(list, output);
}

Outcome Run(const core::HelpCommand&, OutputRouter& output) {
  output.WriteHelp(Utf8ToWide(core::kUsage));
  return Outcome::kDone;
}

Outcome Run(const core::VersionCommand&, OutputRouter& output) {
  output.WriteHelp(std::wstring(kAppTitle) + L" " PELLMORA_VERSION_TEXT L"\n");
  return Outcome::kDone;
}

Outcome Run(const core::UsageError& error, OutputRouter& output) {
  return Tell(Happened::Because(Outcome::kWrongUsage, Utf8ToWide(error.message)), output);
}

Outcome Run(const core::MoveCommand& move, std::span<const std::wstring> arguments,
            OutputRouter& output) {
  return MoveNamedWindow(move, arguments, output);
}

Outcome Run(const core::GatherCommand&, OutputRouter& output) {
  return GatherLostWindows(TellerTo(output));
}

Outcome Run(const core::RestoreCommand& restore, OutputRouter& output) {
  return RestoreLayout(restore, output);
}

Outcome Run(const core::KeepCommand& keep, OutputRouter& output) {
  return KeepWindows(keep, output);
}

// Every command but --move needs no more than what the reader made of its arguments.
template <typename Command>
Outcome Run(const Command& command, std::span<const std::wstring>, OutputRouter& output) {
  return Run(command, output);
}

}  // namespace

std::optional<int> RunCommandLine(ProgramKind program, OutputRouter& output) {
  Outcome outcome = Outcome::kFailed;
  try {
    const std::vector<std::wstring> arguments = Arguments();
    if (arguments.empty() && program == ProgramKind::kWindowed) {
      return std::nullopt;
    }
    // Every command reads and moves other programs' windows or reads the monitors, and the
    // keeper does so for as long as it runs, on this thread: in physical pixels throughout. The
    // main window, made on this thread when there are no arguments, keeps the context it was
    // made for.
    const PhysicalPixelsScope physicalPixels;
    std::vector<std::string> utf8;
    utf8.reserve(arguments.size());
    for (const std::wstring& argument : arguments) {
      utf8.push_back(WideToUtf8(argument));
    }
    outcome = std::visit([&](const auto& read) { return Run(read, arguments, output); },
                         core::ReadCommandLine(utf8));
  } catch (const std::exception& failure) {
    // Out of memory, or the system refused what every command needs: a code of its own, so
    // that a script never takes it for wrong usage.
    TellFailure(failure, output);
    outcome = Outcome::kFailed;
  }
  output.ShowCollectedText();
  // A command that went wrong says so by its own code; one that was done but could not say
  // what it did (a list nobody could read) is not done.
  if (ExitCodeOf(outcome) == core::kExitDone && output.SomeTextLost()) {
    outcome = Outcome::kTextLost;
  }
  return ExitCodeOf(outcome);
}
