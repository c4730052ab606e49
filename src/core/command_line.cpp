#include "core/command_line.h"

namespace pellmora::core {

const std::string_view kUsage =
    "Usage:\n"
    "  Pellmora.exe                            opens the window\n"
    "  Pellmora.exe --move \"<title>\" <x> <y>   moves the window titled <title> so that its\n"
    "                                          top-left corner is at (x, y), in pixels\n"
    "  Pellmora.exe --list                     writes the titles the window would list\n"
    "  Pellmora.exe --help                     writes this text\n"
    "Exit codes: 0 done; 1 wrong usage; 2 x or y is not a number; 3 no window has that\n"
    "title; 4 the window does not answer, the move is left for it to make when it does;\n"
    "5 the window did not move to (x, y); 7 an unexpected failure (out of memory, say).\n";

namespace {

bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "/?";
}

UsageError Unexpected(std::string_view argument) {
  return {"unexpected argument \"" + std::string(argument) + "\""};
}

}  // namespace

Command ReadCommandLine(std::span<const std::string> arguments) {
  if (arguments.empty()) {
    return UsageError{"no command"};
  }
  const std::string_view command = arguments.front();
  const std::span<const std::string> rest = arguments.subspan(1);
  if (command == "--list" || IsHelp(command)) {
    if (!rest.empty()) {
      return Unexpected(rest.front());
    }
    if (command == "--list") {
      return ListCommand{};
    }
    return HelpCommand{};
  }
  if (command == "--move") {
    if (rest.size() < 3) {
      return UsageError{"--move needs a title, x and y"};
    }
    if (rest.size() > 3) {
      return Unexpected(rest[3]);
    }
    if (rest[0].empty()) {
      return UsageError{"the title is empty"};
    }
    return MoveCommand{.title = rest[0], .x = rest[1], .y = rest[2]};
  }
  if (command.starts_with('-') || command.starts_with('/')) {
    return UsageError{"unknown option \"" + std::string(command) + "\""};
  }
  return Unexpected(command);
}

}  // namespace pellmora::core
