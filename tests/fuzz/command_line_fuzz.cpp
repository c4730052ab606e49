// The command line is whatever a user or a script typed: the input's bytes, split at each NUL
// into arguments (a NUL is the one character no argument can hold), are read as Pellmora reads
// its arguments.
//
// Properties:
// - every argument vector reads as exactly one answer, a command or a usage fault;
// - a usage fault says what is wrong, in one line, as it is shown above the usage text;
// - a command is named by the first argument and takes the values it carries from the arguments
//   as they were given: --move its x and y from the last two, its title, text or program name
//   from where valueArgument says, its handle as ParseHandle reads it; --restore its file from
//   the last; a wait is never longer than the longest.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/command_line.h"
#include "core/window_details.h"
#include "fuzz_support.h"

namespace {

using namespace pellmora::core;
using namespace pellmora::fuzz;

std::vector<std::string> ArgumentsOf(std::string_view bytes) {
  std::vector<std::string> arguments;
  if (bytes.empty()) {
    return arguments;
  }
  for (;;) {
    const std::size_t end = bytes.find('\0');
    arguments.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) {
      return arguments;
    }
    bytes.remove_prefix(end + 1);
  }
}

std::string Described(const std::vector<std::string>& arguments) {
  std::string text = "{";
  for (const std::string& argument : arguments) {
    text += (text.size() > 1 ? ", " : "") + Escaped(argument);
  }
  return text + "}";
}

void CheckUsageError(const UsageError& error, const std::vector<std::string>& arguments) {
  bool utf8 = true;
  for (const std::string& argument : arguments) {
    utf8 = utf8 && DecodeUtf8(argument).has_value();
  }
  // Arguments reach the reader as UTF-8 converted from the system's UTF-16; for bytes that are
  // not UTF-8 the message can be no better, but still holds no control character.
  bool noControl = true;
  for (const char c : error.message) {
    noControl = noControl && !IsControlByte(c);
  }
  Check(!error.message.empty() && noControl && (!utf8 || IsOneLine(error.message)),
        "a usage fault says what is wrong, in one line",
        Described(arguments) + " gives " + Escaped(error.message));
}

void CheckCommand(const Command& command, const std::vector<std::string>& arguments) {
  const std::string described = Described(arguments);
  const std::string_view first = arguments.empty() ? std::string_view() : arguments.front();
  const std::size_t count = arguments.size();
  std::visit(
      [&](const auto& read) {
        using Read = std::decay_t<decltype(read)>;
        if constexpr (std::is_same_v<Read, UsageError>) {
          CheckUsageError(read, arguments);
        } else if constexpr (std::is_same_v<Read, ListCommand>) {
          Check(first == "--list" && count == (read.details ? 2u : 1u),
                "--list takes --details or nothing", described);
        } else if constexpr (std::is_same_v<Read, HelpCommand>) {
          Check(count == 1 && (first == "--help" || first == "-h" || first == "/?"),
                "help is one argument", described);
        } else if constexpr (std::is_same_v<Read, VersionCommand>) {
          Check(count == 1 && first == "--version", "--version is alone", described);
        } else if constexpr (std::is_same_v<Read, GatherCommand>) {
          Check(count == 1 && first == "--gather", "--gather is alone", described);
        } else if constexpr (std::is_same_v<Read, MoveCommand>) {
          Check(first == "--move" && count >= 4, "--move has a value, x and y", described);
          Check(read.x == arguments[count - 2] && read.y == arguments[count - 1],
                "--move takes x and y as typed, from the last two arguments", described);
          Check(read.valueArgument == count - 3, "--move's value stands right before x and y",
                described);
          if (read.selector == Selector::kHandle) {
            Check(read.title.empty() && read.handle != 0 &&
                      ParseHandle(arguments[read.valueArgument]) == read.handle,
                  "--move --handle takes the handle its argument names", described);
          } else {
            Check(!read.title.empty() && read.title == arguments[read.valueArgument],
                  "--move takes its title, text or program name as typed", described);
          }
          Check(read.wait <= kLongestWait, "a wait is at most the longest", described);
        } else if constexpr (std::is_same_v<Read, RestoreCommand>) {
          Check(first == "--restore" && count >= 2 && !read.file.empty() &&
                    read.file == arguments.back(),
                "--restore takes its file as typed, from the last argument", described);
          Check(read.wait <= kLongestWait, "a wait is at most the longest", described);
        } else if constexpr (std::is_same_v<Read, KeepCommand>) {
          Check(first == "--keep" && count <= 2, "--keep takes a folder, --stop or nothing",
                described);
          Check(read.stop ? count == 2 && arguments[1] == "--stop" && read.folder.empty()
                          : read.folder == (count == 2 ? arguments[1] : std::string()),
                "--keep takes its folder as typed, or --stop alone", described);
          Check(count < 2 || !arguments[1].empty(), "--keep's folder is not empty", described);
        } else {
          static_assert(std::is_same_v<Read, void>, "a command this target does not check");
        }
      },
      command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = ArgumentsOf(BytesOf(data, size));
  const Command command = ReadCommandLine(arguments);
  Check(!command.valueless_by_exception(), "every argument vector reads as one answer",
        Described(arguments));
  CheckCommand(command, arguments);
  return 0;
}
