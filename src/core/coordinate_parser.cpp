#include "core/coordinate_parser.h"

#include <bit>
#include <string>

namespace pellmora::core {
namespace {

// Text longer than this is shown shortened in error messages.
constexpr std::size_t kQuotedBytes = 40;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Value of an ASCII digit in base 16 or less, or -1 for any other byte.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Appends c so that control bytes and the delimiter stay visible in a message. Bytes from
// 0x80 up are copied unchanged, so UTF-8 text still reads as typed, unless `lone` says that c
// stands on its own (then it would be a broken UTF-8 sequence).
void AppendEscaped(std::string& out, char c, char delimiter, bool lone = false) {
  constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  if (c == delimiter || c == '\\') {
    out += '\\';
    out += c;
  } else if (c == '\t') {
    out += "\\t";
  } else if (byte < 0x20 || byte == 0x7F || (lone && byte >= 0x80)) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  } else {
    out += c;
  }
}

// The text in double quotes; long text is cut short (never inside a UTF-8 sequence) and ends
// in "...".
std::string Quote(std::string_view text) {
  std::string_view shown = text;
  const bool shortened = text.size() > kQuotedBytes + 3;
  if (shortened) {
    std::size_t length = kQuotedBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      --length;
    }
    shown = text.substr(0, length);
  }
  std::string out = "\"";
  for (char c : shown) {
    AppendEscaped(out, c, '"');
  }
  out += shortened ? "...\"" : "\"";
  return out;
}

[[noreturn]] void Fail(const std::string& what, std::string_view text, const std::string& reason) {
  throw CoordinateError(what + ": " + Quote(text), reason);
}

const char* DigitOfBase(unsigned base) {
  switch (base) {
    case 2:
      return "a binary digit";
    case 8:
      return "an octal digit";
    case 16:
      return "a hexadecimal digit";
    default:
      return "a decimal digit";
  }
}

// Why text[index] cannot stand where it does: the digits of `base` started at `digitsStart`,
// after a sign or a prefix when there is one before them.
std::string WhyUnexpected(std::string_view text, std::size_t index, std::size_t digitsStart,
                          unsigned base) {
  const char c = text[index];
  const auto byte = static_cast<unsigned char>(c);
  if (IsBlank(c)) {
    if (index > digitsStart) {
      return "has a blank after the digits";
    }
    return base == 10 ? "has a blank after its sign" : "has a blank after its prefix";
  }
  if (byte >= 0x80) {
    return "has a character outside ASCII";
  }
  if (byte < 0x20 || byte == 0x7F) {
    return "has a control character";
  }
  const std::string quoted = c == '\'' ? "\"'\"" : std::string("'") + c + "'";
  return "has " + quoted + ", which is not " + DigitOfBase(base);
}

[[noreturn]] void FailUnexpected(std::string_view text, std::size_t index, std::size_t digitsStart,
                                 unsigned base) {
  std::string what = "not a number: " + Quote(text) + " (unexpected '";
  AppendEscaped(what, text[index], '\'', true);
  what += "' at position " + std::to_string(index + 1) + ")";
  throw CoordinateError(what, WhyUnexpected(text, index, digitsStart, base));
}

}  // namespace

std::int32_t ParseCoordinate(std::string_view text) {
  if (text.size() > kMaxCoordinateLength) {
    Fail("too long (" + std::to_string(text.size()) + " characters, at most " +
             std::to_string(kMaxCoordinateLength) + ")",
         text, "is longer than " + std::to_string(kMaxCoordinateLength) + " characters");
  }

  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) {
    ++pos;
  }
  if (pos == text.size()) {
    Fail("no number", text, text.empty() ? "is empty" : "has only blanks");
  }

  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }

  unsigned base = 10;
  if (pos < text.size()) {
    const char c = text[pos];
    if (c == '$' || c == 'x' || c == 'X') {
      base = 16;
      ++pos;
    } else if (c == '0' && pos + 1 < text.size() &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
      base = 16;
      pos += 2;
    } else if (c == '%') {
      base = 2;
      ++pos;
    } else if (c == '&') {
      base = 8;
      ++pos;
    }
  }
  if (pos == text.size()) {
    Fail("missing digits", text,
         base == 10 ? "has no digits after its sign" : "has no digits after its prefix");
  }
  const std::size_t digitsStart = pos;

  // Decimal is limited by the sign; the other bases may fill all 32 bits. The value stays at or
  // below the limit while accumulating, so value * 16 + 15 cannot overflow 64 bits.
  const std::uint64_t limit = base != 10 ? 0xFFFF'FFFFu : negative ? 0x8000'0000u : 0x7FFF'FFFFu;
  std::uint64_t value = 0;
  bool out_of_range = false;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos]);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) {
      FailUnexpected(text, pos, digitsStart, base);
    }
    if (!out_of_range) {
      value = value * base + static_cast<unsigned>(digit);
      out_of_range = value > limit;
    }
  }
  if (out_of_range) {
    const std::string range = base == 10 ? "out of range (-2147483648 to 2147483647)"
                                         : "out of range (more than 32 bits)";
    Fail(range, text, "is " + range);
  }

  if (base == 10) {
    const auto magnitude = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  }
  // Two's complement: the 32 bits are the value, and a minus negates them with wrap-around.
  auto bits = static_cast<std::uint32_t>(value);
  if (negative) {
    bits = 0u - bits;
  }
  return std::bit_cast<std::int32_t>(bits);
}

}  // namespace pellmora::core
