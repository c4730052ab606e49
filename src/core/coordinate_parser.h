// Reads a window coordinate (x or y) from the text the user typed into an edit field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pellmora::core {

// Longest text accepted as a coordinate, in bytes; a longer one is no number. The edit fields
// take any length, so that what was typed is what is judged.
inline constexpr std::size_t kMaxCoordinateLength = 255;

// Thrown for any text that is not a coordinate. what() says what is wrong and quotes the text
// (shortened when it is long), e.g. `not a number: "1.5" (unexpected '.' at position 2)`.
class CoordinateError : public std::invalid_argument {
 public:
  CoordinateError(const std::string& what, const std::string& reason)
      : std::invalid_argument(what), reason_(reason) {}

  // Why, in a few words that follow the name of what was typed, without the text itself:
  // "is out of range (-2147483648 to 2147483647)", "has a blank after the digits",
  // "has '.', which is not a decimal digit".
  const char* Reason() const noexcept { return reason_.what(); }

 private:
  // A standard exception holds the text: copying it never throws, as an exception's copy must not.
  std::invalid_argument reason_;
};

// Accepted syntax (ASCII, nothing else in the text):
//   [blanks] [+|-] [prefix] digits
// - blanks: spaces and tabs, only before the number; nothing may follow the digits.
// - prefix: "$", "x", "X", "0x" or "0X" for hexadecimal (a-f in either case), "%" for binary,
//   "&" for octal; none for decimal. Leading zeros are allowed in every base.
// - Decimal must lie in -2147483648..2147483647. Hexadecimal, binary and octal may use all
//   32 bits, read as two's complement ($FFFFFFFF is -1); a leading minus negates that 32-bit
//   value with wrap-around (-$80000000 is -2147483648, -$FFFFFFFF is 1).
// - At most kMaxCoordinateLength bytes in all.
// Throws CoordinateError for anything else.
std::int32_t ParseCoordinate(std::string_view text);

}  // namespace pellmora::core
