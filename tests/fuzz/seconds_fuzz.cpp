// The seconds of `--wait <seconds>`: the input's bytes are the one argument after --wait. The
// reader of seconds is the command line's own, reached as a script reaches it, through
// --restore and --move.
//
// Properties:
// - --restore and --move read the same seconds the same way;
// - the text is taken exactly when it is digits, optionally a point and more digits, and its
//   value is at most 86400 (decided here by comparing decimal strings, not by arithmetic);
// - what is taken is the value rounded up to a whole millisecond: never shorter than asked and
//   less than a millisecond longer, and its own decimal form reads back as the same wait;
// - a refusal says that --wait takes seconds, and quotes what it was given (on one line).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/command_line.h"
#include "core/title_line.h"
#include "fuzz_support.h"

namespace {

using namespace pellmora::core;
using namespace pellmora::fuzz;

// A wait as the command line reads it: milliseconds, or the usage fault's message.
using Wait = std::variant<WaitMilliseconds, std::string>;

Wait ReadAfterRestore(const std::string& seconds) {
  const Command command =
      ReadCommandLine(std::vector<std::string>{"--restore", "--wait", seconds, "layout.txt"});
  if (const auto* restore = std::get_if<RestoreCommand>(&command)) {
    return restore->wait;
  }
  return std::get<UsageError>(command).message;
}

Wait ReadAfterMove(const std::string& seconds) {
  const Command command =
      ReadCommandLine(std::vector<std::string>{"--move", "--wait", seconds, "Title", "1", "2"});
  if (const auto* move = std::get_if<MoveCommand>(&command)) {
    return move->wait;
  }
  return std::get<UsageError>(command).message;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A decimal number as whole and fraction digits, without leading zeros before the point or
// trailing zeros after it: two such numbers compare as their values do.
struct Decimal {
  std::string whole;
  std::string fraction;
};

// `text` as a Decimal when it is digits, optionally a point and digits.
std::optional<Decimal> DecimalOf(std::string_view text) {
  const std::size_t point = text.find('.');
  Decimal decimal{std::string(text.substr(0, point)), ""};
  if (point != std::string_view::npos) {
    decimal.fraction = text.substr(point + 1);
    if (!AllDigits(decimal.fraction)) {
      return std::nullopt;
    }
  }
  if (!AllDigits(decimal.whole)) {
    return std::nullopt;
  }
  decimal.whole.erase(0, decimal.whole.find_first_not_of('0'));
  decimal.fraction.erase(decimal.fraction.find_last_not_of('0') + 1);
  return decimal;
}

// Below zero when a < b, zero when equal, above zero when a > b.
int Compare(const Decimal& a, const Decimal& b) {
  if (a.whole.size() != b.whole.size()) {
    return a.whole.size() < b.whole.size() ? -1 : 1;
  }
  if (const int whole = a.whole.compare(b.whole); whole != 0) {
    return whole;
  }
  return a.fraction.compare(b.fraction);
}

// Milliseconds as seconds with three decimals: 1500 is "1.500".
std::string SecondsText(std::uint64_t milliseconds) {
  std::string fraction = std::to_string(milliseconds % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(milliseconds / 1000) + "." + fraction;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(BytesOf(data, size));
  const Wait wait = ReadAfterRestore(text);
  const std::string shown = Escaped(text);
  Check(wait == ReadAfterMove(text), "--restore and --move read the same seconds alike", shown);

  const std::optional<Decimal> decimal = DecimalOf(text);
  const bool inRange = decimal && Compare(*decimal, *DecimalOf("86400")) <= 0;
  const auto* milliseconds = std::get_if<WaitMilliseconds>(&wait);
  Check((milliseconds != nullptr) == inRange,
        "seconds are taken exactly when they are digits with an optional fraction, 0 to 86400",
        shown + (milliseconds ? " taken" : " refused"));

  if (milliseconds == nullptr) {
    const std::string& message = std::get<std::string>(wait);
    Check(message.starts_with("--wait takes a number of seconds") &&
              message.find(pellmora::core::TitleOnOneLine(text)) != std::string::npos,
          "a refused wait says what --wait takes and quotes what it was given",
          shown + " gives " + Escaped(message));
    return 0;
  }
  const std::string taken = SecondsText(*milliseconds);
  Check(
      *milliseconds <= kLongestWait && Compare(*decimal, *DecimalOf(taken)) <= 0 &&
          (*milliseconds == 0 || Compare(*DecimalOf(SecondsText(*milliseconds - 1)), *decimal) < 0),
      "a wait is the seconds rounded up to a whole millisecond", shown + " taken as " + taken);
  Check(ReadAfterRestore(taken) == wait, "the decimal form of a wait reads back as that wait",
        shown + " taken as " + taken);
  return 0;
}
