// Reads Pellmora's command line: the arguments after the program's name, as the system split
// them (quotes already taken away), in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/window_details.h"

namespace pellmora::core {

// --list: write the titles the window's list shows; --list --details: one line of details per
// window (DetailsLine).
struct ListCommand {
  bool details = false;
};

// --help: write the usage text.
struct HelpCommand {};

// --version: write the program's name and version.
struct VersionCommand {};

// How long `--wait <seconds>` waits for a window that is not there yet, rounded up to whole
// milliseconds; 0 looks once, as without --wait.
using WaitMilliseconds = std::uint32_t;
inline constexpr WaitMilliseconds kLongestWait = 86'400'000;

// How --move names its window, in the windows the list shows, in the list's order.
enum class Selector {
  kTitle,     // --move <title>: the whole title, exactly
  kContains,  // --move --contains <text>: the first title that contains the text, ignoring case
  kProcess,   // --move --process <name.exe>: the first window of a program of that file name
  kHandle,    // --move --handle <handle>: exactly that window
};

// --move [selector] <title, text, name or handle> <x> <y>: the coordinates as typed; they are
// parsed later, by ParseCoordinate.
struct MoveCommand {
  std::string title;  // what the selector matches: a title, part of one, a program file name
  std::string x;
  std::string y;
  Selector selector = Selector::kTitle;
  WindowHandleValue handle = 0;  // for Selector::kHandle, which leaves `title` empty
  WaitMilliseconds wait = 0;     // --wait: how long a window not there yet is waited for
  // Where `title` stands among the arguments, from 0: a caller that has the arguments in the
  // system's own encoding takes the value from there, exactly as typed.
  std::size_t valueArgument = 0;
};

// --gather: bring every lost window back onto the nearest monitor (GatheredPosition).
struct GatherCommand {};

// --restore [--wait <seconds>] <file>: put back each window of a layout that --list --details
// saved; the file "-" is standard input.
struct RestoreCommand {
  std::string file;  // UTF-8, as given
  WaitMilliseconds wait = 0;
};

// --keep [<folder>]: keep the windows of each set of monitors where the user put them, and put
// them back when the monitors change, until stopped; with a folder, each set's layout is kept in
// a file there too. --keep --stop: stop the keeper that runs.
struct KeepCommand {
  std::string folder;  // UTF-8, as given; empty: nothing is written to disk
  bool stop = false;
};

// Anything else: what is wrong, in one line, to be shown above the usage text.
struct UsageError {
  std::string message;
};

using Command = std::variant<ListCommand, HelpCommand, VersionCommand, MoveCommand, GatherCommand,
                             RestoreCommand, KeepCommand, UsageError>;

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
