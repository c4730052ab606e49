#include "command_line_mode.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app_title.h"
#include "core/command_line.h"
#include "forms/errors.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "lost_windows.h"
#include "move_operation.h"
#include "outcomes.h"
#include "output_router.h"
#include "pellmora_version.h"
#include "restore_command.h"
#include "telling.h"
#include "title_match.h"
#include "window_facts.h"
#include "window_listing.h"
#include "window_selectors.h"
#include "window_wait.h"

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
  std::wstring lines;
  for (const ListedWindow& listed : ListedWindows()) {
    if (!list.details) {
      lines += TitleAsWritten(listed.ShownTitle()) + L'\n';
    } else if (const std::optional<core::WindowDetails> details = DetailsOf(listed)) {
      lines += Utf8ToWide(core::DetailsLine(*details)) + L'\n';
    }
  }
  output.WriteResult(lines);
  return Outcome::kDone;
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

// The window's name is taken from the arguments as the system gave them: in UTF-8 a lone half
// of a surrogate pair would become U+FFFD, and the title would name another window.
Outcome Run(const core::MoveCommand& move, std::span<const std::wstring> arguments,
            OutputRouter& output) {
  const auto position = ReadPosition(move.x, move.y);
  if (const auto* notANumber = std::get_if<Happened>(&position)) {
    return Tell(*notANumber, output);
  }
  const WindowName name = NameOf(move, arguments);
  std::vector<ListedWindow> listed;
  const ListedWindow* found = nullptr;
  WaitForWindow(move.wait, [&] {
    listed = ListedWindows();
    found = FindNamedWindow(listed, name);
    return found != nullptr;
  });
  if (!found) {
    return Tell(NothingNamed(name), output);
  }
  return Tell(
      MoveFound(found->window, std::get<core::ScreenPoint>(position), NameInMessages(name, *found)),
      output);
}

Outcome Run(const core::GatherCommand&, OutputRouter& output) {
  return GatherLostWindows(output);
}

Outcome Run(const core::RestoreCommand& restore, OutputRouter& output) {
  return RestoreLayout(restore, output);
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
