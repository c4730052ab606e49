/*
 * Turns the arguments after the program's name into one command value or a usage error, without
 * carrying anything out. ReadCommandLine picks a reader by the first argument; the reader takes
 * options off the front of a shrinking span, so their order matters: a wait comes first, then a
 * selector or "--", then the values. What is left over at the end is an error, so no argument is
 * ignored silently.
 */
#include "core/command_line.h"

#include <optional>

#include "core/title_line.h"

namespace pellmora::core {

// The limits, option names and exit codes here are plain text, tied to nothing in the code: a
// change to an option or to the longest wait has to be made here too.
const std::string_view kUsage =
    "Usage:\n"
    "  Pellmora.exe                            opens the window\n"
    "  Pellmora.exe --move \"<title>\" <x> <y>   moves the window titled <title> so that its\n"
    "                                          top-left corner is at (x, y), in pixels\n"
    "  Pellmora.exe --move --contains \"<text>\" <x> <y>\n"
    "                                          moves the first listed window whose title\n"
    "                                          contains <text>, ignoring case\n"
    "  Pellmora.exe --move --process <name.exe> <x> <y>\n"
    "                                          moves the first listed window of the program\n"
    "                                          <name.exe>, ignoring case\n"
    "  Pellmora.exe --move --handle <handle> <x> <y>\n"
    "                                          moves the window with that handle, as\n"
    "                                          --list --details writes it (0x1A2B)\n"
    "  Pellmora.exe --move -- \"<title>\" <x> <y>\n"
    "                                          the same as without --, for a title that\n"
    "                                          starts with --\n"
    "  Pellmora.exe --restore <file>           puts each window of a listing that\n"
    "                                          --list --details saved in <file> (- for\n"
    "                                          standard input) back in its place, size and\n"
    "                                          state, and writes the details line of each\n"
    "                                          window it changed\n"
    "  Pellmora.exe --move --wait <seconds> ...\n"
    "  Pellmora.exe --restore --wait <seconds> <file>\n"
    "                                          the same, waiting up to that many seconds\n"
    "                                          (0 to 86400, 1.5 too) for a window that is\n"
    "                                          not there yet\n"
    "  Pellmora.exe --list                     writes the titles the window would list\n"
    "  Pellmora.exe --list --details           writes one line per window: handle, program,\n"
    "                                          x, y, width, height, state and title, with\n"
    "                                          tabs between them\n"
    "  Pellmora.exe --gather                   moves every window that no monitor shows\n"
    "                                          onto the nearest monitor, keeping its size,\n"
    "                                          and writes \"(x, y)\", a tab and the title of\n"
    "                                          each window it moved\n"
    "  Pellmora.exe --keep [<folder>]          keeps running: remembers where the windows\n"
    "                                          are on each set of monitors and puts them\n"
    "                                          back when that set comes again; with a\n"
    "                                          folder, keeps each layout in a file there\n"
    "  Pellmora.exe --keep --stop              stops the keeper that runs\n"
    "  Pellmora.exe --help                     writes this text\n"
    "  Pellmora.exe --version                  writes Pellmora and its version\n"
    "Exit codes: 0 done; 1 wrong usage; 2 x or y is not a number; 3 no window has that\n"
    "title, part of a title or program; 4 the window does not answer, the move is left for\n"
    "it to make when it does; 5 the window did not move to (x, y); 6 the text could not be\n"
    "written (a closed pipe, a full disk); 7 an unexpected failure (out of memory, say).\n"
    "--gather exits with 4 or 5 when a lost window did not move. --restore exits with 1 when\n"
    "the file cannot be read, a line is damaged or it holds no window (then nothing moves),\n"
    "else with the highest of 3 (a line's window is not there), 4 and 5. With --wait, 3 comes\n"
    "once the time is up. --keep exits with 0 when a keeper runs already; --keep --stop with\n"
    "3 when none runs.\n";

namespace {

// An argument in a usage fault's message, which is one line whatever the argument holds.
std::string Quoted(std::string_view argument) {
  return '"' + TitleOnOneLine(argument) + '"';
}

// How --move names its window when not by the whole title.
struct SelectorOption {
  // Compared with the whole argument, case included: "--Contains" is no selector and is read as a
  // title.
  std::string_view option;
  Selector selector;
  std::string_view needs;  // the message when the arguments after it are missing
  std::string_view empty;  // the message when its value is empty
};
// A new row is recognised both in front of the value and, as misplaced, after it, since both
// checks go through FindSelector.
constexpr SelectorOption kSelectorOptions[] = {
    {"--contains", Selector::kContains, "--move --contains needs a text, x and y",
     "the text is empty"},
    {"--process", Selector::kProcess, "--move --process needs a program file name, x and y",
     "the program file name is empty"},
    {"--handle", Selector::kHandle, "--move --handle needs a handle, x and y",
     "the handle is empty"},
};
// Kept out of the table because its option is empty: there, an empty title would match it and be
// taken off as if it were a selector.
constexpr SelectorOption kByTitle{"", Selector::kTitle, "--move needs a title, x and y",
                                  "the title is empty"};

// Not a row of the table, because it takes a value of its own and can stand before a selector.
constexpr std::string_view kWait = "--wait";

// Seconds as `--wait` takes them: digits, and a fraction after a point, from 0 to 86400; in
// milliseconds, rounded up so that the wait is never shorter than asked. Nothing for any other
// text.
std::optional<WaitMilliseconds> ParseSeconds(std::string_view text) {
  // Without a point `find` gives npos, and the whole text becomes the whole part.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Digits are needed on both sides of a point, so "5.", ".5", "+5" and an empty text are all
  // refused.
  if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) {
    return std::nullopt;
  }
  std::uint64_t milliseconds = 0;
  for (const char digit : whole) {
    milliseconds = milliseconds * 10 + static_cast<unsigned>(digit - '0');
    // Checked after each digit rather than at the end, so that a very long row of digits is
    // refused before the number can overflow.
    if (milliseconds > kLongestWait / 1000) {
      return std::nullopt;
    }
  }
  milliseconds *= 1000;
  // The worth of the first fraction digit in milliseconds; it falls to 10 and 1 for the next two.
  // "1.2345" gives 1000 + 200 + 30 + 4 = 1234, and the 5 left over makes it 1235.
  std::uint64_t scale = 100;
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const auto digit = static_cast<unsigned>(fraction[i] - '0');
    if (i < 3) {
      milliseconds += digit * scale;
      scale /= 10;
    } else if (digit != 0) {
      // One step up covers whatever follows, so the loop ends here. Zeros alone add nothing:
      // "1.5000" stays 1500.
      ++milliseconds;  // a part of a millisecond left
      break;
    }
  }
  // The check in the loop saw only whole seconds: "86400.5" passes there and is refused here.
  if (milliseconds > kLongestWait) {
    return std::nullopt;
  }
  return static_cast<WaitMilliseconds>(milliseconds);
}

// An optional `--wait <seconds>` at the front of `rest`, taken off it; a usage error for a
// value that is missing or no such number.
std::variant<WaitMilliseconds, UsageError> ReadWait(std::span<const std::string>& rest) {
  // No `--wait` means a wait of zero, and `rest` stays untouched for the caller to read on.
  if (rest.empty() || rest.front() != kWait) {
    return WaitMilliseconds{0};
  }
  if (rest.size() < 2) {
    return UsageError{"--wait needs a number of seconds"};
  }
  // Whatever follows `--wait` is taken as its value, so with the number forgotten the title or
  // file lands here and is named in the error.
  const std::optional<WaitMilliseconds> wait = ParseSeconds(rest[1]);
  if (!wait) {
    return UsageError{"--wait takes a number of seconds from 0 to 86400, not " + Quoted(rest[1])};
  }
  // The caller's own span moves past both arguments, so its next front is a selector, "--" or a
  // value.
  rest = rest.subspan(2);
  return *wait;
}

// "--" ends the options: what follows is a title, even one that starts with "--".
constexpr std::string_view kEndOfOptions = "--";

// The result points into the constant table, so it stays valid for as long as the program runs;
// null means an ordinary argument.
const SelectorOption* FindSelector(std::string_view argument) {
  for (const SelectorOption& option : kSelectorOptions) {
    if (option.option == argument) {
      return &option;
    }
  }
  return nullptr;
}

// Asked only about the first argument of the command line; after `--move`, "--help" is a title
// like any other.
bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "/?";
}

UsageError Unexpected(std::string_view argument) {
  return {"unexpected argument " + Quoted(argument)};
}

// A command that takes no further arguments.
Command Alone(Command command, std::span<const std::string> rest) {
  // Only the first surplus argument is named. The command was already built by the caller and is
  // dropped in that case.
  if (!rest.empty()) {
    return Unexpected(rest.front());
  }
  return command;
}

// After --move: an optional selector or "--", then the selector's value (a title by default),
// x and y. Only the three selectors and "--" are options here; any other argument in the first
// place, "--list" or "--weird" included, is a title.
// `rest` ends the `total` arguments.
Command ReadMove(std::span<const std::string> rest, std::size_t total) {
  // Read before the selector, which fixes the order `--move --wait 5 --contains text 1 2`. A
  // window titled "--wait" needs "--" in front, which stops ReadWait from seeing it.
  const auto wait = ReadWait(rest);
  if (const auto* error = std::get_if<UsageError>(&wait)) {
    return *error;
  }
  const SelectorOption* selector = &kByTitle;
  if (!rest.empty()) {
    // Only one of the two branches is taken, once: after `--contains`, a "--" is the text to look
    // for, and after "--", a "--contains" is the title.
    if (const SelectorOption* option = FindSelector(rest.front())) {
      selector = option;
      rest = rest.subspan(1);
    } else if (rest.front() == kEndOfOptions) {
      rest = rest.subspan(1);
    }
  }
  // A selector after the value is in the wrong place, not a coordinate.
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (FindSelector(rest[i]) || rest[i] == kWait) {
      return UsageError{rest[i] + " goes right after --move"};
    }
  }
  // The message follows the selector found, so it names the value that this form of the command
  // needs.
  if (rest.size() < 3) {
    return UsageError{std::string(selector->needs)};
  }
  if (rest.size() > 3) {
    return Unexpected(rest[3]);
  }
  if (rest[0].empty()) {
    return UsageError{std::string(selector->empty)};
  }
  // x and y go on as typed, not checked for being numbers. `rest` is the tail of the command line
  // and now starts at the value, so the total less its size is the value's index: `--move
  // --contains abc 1 2` gives 5 - 3 = 2, the place of "abc". NameOf uses that index to take the
  // value from the system's UTF-16 arguments, so both lists must be split alike.
  MoveCommand move{.title = rest[0],
                   .x = rest[1],
                   .y = rest[2],
                   .selector = selector->selector,
                   .wait = std::get<WaitMilliseconds>(wait),
                   .valueArgument = total - rest.size()};
  // A handle is parsed here, so a malformed one is a usage error before any window is looked for.
  // The title is cleared because the value was no title.
  if (move.selector == Selector::kHandle) {
    const std::optional<WindowHandleValue> handle = ParseHandle(rest[0]);
    if (!handle) {
      return UsageError{Quoted(rest[0]) + " is not a window handle (0x and hexadecimal digits)"};
    }
    move.handle = *handle;
    move.title.clear();
  }
  return move;
}

// After --restore: an optional --wait, then the file.
Command ReadRestore(std::span<const std::string> rest) {
  const auto wait = ReadWait(rest);
  if (const auto* error = std::get_if<UsageError>(&wait)) {
    return *error;
  }
  if (rest.empty()) {
    return UsageError{"--restore needs a file (- for standard input)"};
  }
  if (rest.size() > 1) {
    // A misplaced `--wait` gets its own message, as in ReadMove; it is looked for only right after
    // the file.
    if (rest[1] == kWait) {
      return UsageError{"--wait goes right after --restore"};
    }
    return Unexpected(rest[1]);
  }
  if (rest[0].empty()) {
    return UsageError{"the file name is empty"};
  }
  return RestoreCommand{.file = rest[0], .wait = std::get<WaitMilliseconds>(wait)};
}

// After --keep: nothing, a folder, or --stop alone.
Command ReadKeep(std::span<const std::string> rest) {
  if (rest.empty()) {
    return KeepCommand{};
  }
  // Has to come before the test for a leading "--" below, which would refuse it as unknown.
  if (rest[0] == "--stop") {
    return Alone(KeepCommand{.folder = {}, .stop = true}, rest.subspan(1));
  }
  if (rest[0].empty()) {
    return UsageError{"the folder name is empty"};
  }
  // Catches a mistyped option such as "--stpo" that would otherwise name a folder. A single dash
  // in front is let through.
  if (rest[0].starts_with("--")) {
    return UsageError{"unknown option " + Quoted(rest[0]) + " after --keep"};
  }
  return Alone(KeepCommand{.folder = rest[0], .stop = false}, rest.subspan(1));
}

}  // namespace

// The first argument alone decides the command, by exact comparison; a command's own options are
// not recognised in front of it.
Command ReadCommandLine(std::span<const std::string> arguments) {
  if (arguments.empty()) {
    return UsageError{"no command"};
  }
  const std::string_view command = arguments.front();
  const std::span<const std::string> rest = arguments.subspan(1);
  if (command == "--list") {
    // `--details` counts only directly after `--list`; anywhere else it is a surplus argument.
    if (!rest.empty() && rest.front() == "--details") {
      return Alone(ListCommand{.details = true}, rest.subspan(1));
    }
    return Alone(ListCommand{}, rest);
  }
  // Must stay ahead of the test for a leading '-' or '/', which "-h" and "/?" would also meet.
  if (IsHelp(command)) {
    return Alone(HelpCommand{}, rest);
  }
  if (command == "--version") {
    return Alone(VersionCommand{}, rest);
  }
  if (command == "--gather") {
    return Alone(GatherCommand{}, rest);
  }
  if (command == "--move") {
    // The full count goes along because ReadMove sees only the tail, yet has to give the value's
    // index in the whole list.
    return ReadMove(rest, arguments.size());
  }
  if (command == "--restore") {
    return ReadRestore(rest);
  }
  if (command == "--keep") {
    return ReadKeep(rest);
  }
  // Reached only when no command matched, and it decides just the wording: "-x" is an unknown
  // option, while "Notepad" is an unexpected argument.
  if (command.starts_with('-') || command.starts_with('/')) {
    return UsageError{"unknown option " + Quoted(command)};
  }
  return Unexpected(command);
}

}  // namespace pellmora::core
