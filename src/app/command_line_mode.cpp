#include "command_line_mode.h"

#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app_title.h"
#include "core/command_line.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "lost_windows.h"
#include "move_operation.h"
#include "output_router.h"
#include "pellmora_version.h"
#include "window_facts.h"
#include "window_selectors.h"
#include "window_title.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace {

namespace core = pellmora::core;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;

using UniqueArgv = pellmora::forms::UniqueHandle<LPWSTR*, &LocalFree>;

// The arguments after the program's name, split by the system's rules, in UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  const UniqueArgv argv(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 1; argv && i < count; ++i) {
    arguments.push_back(WideToUtf8(argv.get()[i]));
  }
  return arguments;
}

int Run(const core::ListCommand& list, OutputRouter& output) {
  std::wstring lines;
  for (const ListedWindow& listed : ListedWindows()) {
    lines += list.details ? Utf8ToWide(core::DetailsLine(DetailsOf(listed)))
                          : TitleAsWritten(listed.title);
    lines += L'\n';
  }
  output.Write(lines);
  return core::kExitDone;
}

int Run(const core::HelpCommand&, OutputRouter& output) {
  output.Show(Utf8ToWide(core::kUsage));
  return core::kExitDone;
}

int Run(const core::VersionCommand&, OutputRouter& output) {
  output.Show(std::wstring(kAppTitle) + L" " PELLMORA_VERSION_TEXT L"\n");
  return core::kExitDone;
}

int Run(const core::UsageError& error, OutputRouter& output) {
  output.Tell(std::wstring(kAppTitle) + L": " + Utf8ToWide(error.message) + L"\n\n" +
              Utf8ToWide(core::kUsage));
  return core::kExitUsage;
}

int Run(const core::MoveCommand& move, OutputRouter& output) {
  std::optional<ListedWindow> found;
  const MoveResult result = MoveWindowTo(move.x, move.y, [&]() -> HWND {
    found = FindNamedWindow(move);
    return found ? found->window : nullptr;
  });
  // Nothing was named, as opposed to a found window that went before it could be moved.
  const bool noneNamed = !found && std::holds_alternative<FrameMove>(result);
  if (noneNamed && move.selector == core::Selector::kHandle) {
    return Run(UnknownHandle(move), output);
  }
  const std::wstring text = noneNamed && move.selector != core::Selector::kTitle
                                ? NoWindowText(move)
                                : TextOf(result, NameInTexts(move, found), Audience::kCommandLine);
  if (!text.empty()) {
    output.Tell(text);
  }
  return ExitCodeOf(result);
}

int Run(const core::GatherCommand&, OutputRouter& output) {
  return GatherLostWindows(output);
}

}  // namespace

std::optional<int> RunCommandLine(ProgramKind program) {
  OutputRouter output(program);
  int exitCode = core::kExitFailure;
  try {
    const std::vector<std::string> arguments = Arguments();
    if (arguments.empty() && program == ProgramKind::kWindowed) {
      return std::nullopt;
    }
    exitCode = std::visit([&](const auto& read) { return Run(read, output); },
                          core::ReadCommandLine(arguments));
  } catch (const std::exception& failure) {
    // Out of memory, or the system refused what every command needs: a code of its own, so
    // that a script never takes it for wrong usage.
    output.Tell(std::wstring(kAppTitle) + L": " + Utf8ToWide(failure.what()));
    return core::kExitFailure;
  }
  // A command that went wrong says so by its own code; one that was done but could not say
  // what it did (a list nobody could read) is not done.
  if (exitCode == core::kExitDone && output.Failed()) {
    return core::kExitOutputFailed;
  }
  return exitCode;
}
