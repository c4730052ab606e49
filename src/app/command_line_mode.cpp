#include "command_line_mode.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app_title.h"
#include "core/command_line.h"
#include "core/coordinate_parser.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "move_operation.h"
#include "output_router.h"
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

int Run(const core::ListCommand&, OutputRouter& output) {
  std::wstring lines;
  for (const ListedWindow& listed : ListedWindows()) {
    lines += TitleAsWritten(listed.title);
    lines += L'\n';
  }
  output.Write(lines);
  return core::kExitDone;
}

int Run(const core::HelpCommand&, OutputRouter& output) {
  output.Show(Utf8ToWide(core::kUsage));
  return core::kExitDone;
}

int Run(const core::UsageError& error, OutputRouter& output) {
  output.Tell(std::wstring(kAppTitle) + L": " + Utf8ToWide(error.message) + L"\n\n" +
              Utf8ToWide(core::kUsage));
  return core::kExitUsage;
}

int Run(const core::MoveCommand& move, OutputRouter& output) {
  // The title as the list shows it or whole, as it is or as --list writes it, compared
  // exactly: case and every character.
  const std::wstring title = Utf8ToWide(move.title);
  const MoveResult result = MoveWindowTo(move.x, move.y, [&]() -> HWND {
    const std::vector<ListedWindow> listed = ListedWindows();
    const auto found =
        std::ranges::find_if(listed, [&](const ListedWindow& w) { return IsNamed(w, move.title); });
    return found == listed.end() ? nullptr : found->window;
  });
  if (const std::wstring text = TextOf(result, title, Audience::kCommandLine); !text.empty()) {
    output.Tell(text);
  }
  return ExitCodeOf(result);
}

// The forms that find a window by more than its title, --list --details and --gather are read
// but not carried out yet: wrong usage until they are.
std::optional<core::UsageError> NotCarriedOut(const core::Command& command) {
  std::string form;
  if (std::holds_alternative<core::GatherCommand>(command)) {
    form = "--gather";
  } else if (const auto* list = std::get_if<core::ListCommand>(&command); list && list->details) {
    form = "--list --details";
  } else if (const auto* move = std::get_if<core::MoveCommand>(&command);
             move && move->selector != core::Selector::kTitle) {
    form = "--move with --contains, --process or --handle";
  } else {
    return std::nullopt;
  }
  return core::UsageError{form + " is not supported yet"};
}

int Run(const core::GatherCommand& gather, OutputRouter& output) {
  return Run(*NotCarriedOut(gather), output);
}

}  // namespace

std::optional<int> RunCommandLine() {
  const std::vector<std::string> arguments = Arguments();
  if (arguments.empty()) {
    return std::nullopt;
  }
  OutputRouter output;
  core::Command command = core::ReadCommandLine(arguments);
  if (std::optional<core::UsageError> notCarriedOut = NotCarriedOut(command)) {
    command = *notCarriedOut;
  }
  int exitCode = core::kExitFailure;
  try {
    exitCode = std::visit([&](const auto& read) { return Run(read, output); }, command);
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
