// Reads Pellmora's command line: the arguments after the program's name, as the system split
// them (quotes already taken away), in UTF-8.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace pellmora::core {

// --list: write the titles the window's list shows.
struct ListCommand {};

// --help: write the usage text.
struct HelpCommand {};

// --move <title> <x> <y>: the coordinates as typed; they are parsed later, by ParseCoordinate.
struct MoveCommand {
  std::string title;
  std::string x;
  std::string y;
};

// Anything else: what is wrong, in one line, to be shown above the usage text.
struct UsageError {
  std::string message;
};

using Command = std::variant<ListCommand, HelpCommand, MoveCommand, UsageError>;

// How the program is used from the command line, several lines, each ending in "\n".
extern const std::string_view kUsage;

// The first argument names the command; each command takes exactly the arguments it needs.
// An empty list of arguments is the window, not a command: callers check for it first.
Command ReadCommandLine(std::span<const std::string> arguments);

// The exit codes of the command-line mode.
enum ExitCode : int {
  kExitDone = 0,
  kExitUsage = 1,
  kExitNotANumber = 2,
  kExitNoSuchWindow = 3,
  kExitMovePosted = 4,
  kExitDidNotMove = 5,    // the move was made but the frame is not at (x, y), or the call failed
  kExitOutputFailed = 6,  // text could not be written where it had to go (a closed pipe, say)
  kExitFailure = 7,       // an unexpected failure: out of memory, a system call that failed
};

}  // namespace pellmora::core
