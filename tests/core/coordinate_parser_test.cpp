/*
 * Checks ParseCoordinate, which turns typed text into a signed 32-bit number, against fixed tables
 * and against generated text. The tables go through ExpectCases, which compares either the value
 * or the reason given by CoordinateError. Further tests look at the full error message: what it
 * quotes, how it escapes and how it shortens long input. The random tests build a number in some
 * base along with the answer they expect, using RandomText for digits, padding and blanks, so that
 * spellings no table lists are tried too.
 */
#include "core/coordinate_parser.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellmora::core {
namespace {

using namespace std::string_literals;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One row of a table. A row that expects a value leaves the reason out; a row that expects a
// rejection needs one, as the reason is compared in full.
struct Case {
  std::string text;
  std::optional<std::int32_t> expected;  // empty: the text must be rejected
  std::string reason = "";               // why it is rejected, as Reason() says
};
// Holds no value, which ExpectCases takes to mean that the text must be refused.
const std::optional<std::int32_t> kRejected;

// Parses `text`; a CoordinateError is recorded as a failure instead of ending the test.
void ExpectValue(const std::string& text, std::int32_t expected) {
  // Recording the failure here keeps the remaining rows of a table running. Other exception types
  // are not caught and still end the test.
  try {
    EXPECT_EQ(ParseCoordinate(text), expected);
  } catch (const CoordinateError& error) {
    ADD_FAILURE() << "rejected: " << error.what();
  }
}

// Goes through the whole table even after a failure, with the escaped text of the row as its
// trace, so that blanks and control characters can be told apart in the output.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    if (c.expected) {
      ExpectValue(c.text, *c.expected);
      continue;
    }
    try {
      ParseCoordinate(c.text);
      // Reached when nothing was thrown. In its default mode ADD_FAILURE records the failure
      // without throwing, so the loop goes on with the next row.
      ADD_FAILURE() << "accepted";
    } catch (const CoordinateError& error) {
      EXPECT_EQ(error.Reason(), c.reason);
    }
  }
}

// Decimal text is a signed value and must lie within the signed range. The other bases describe a
// 32-bit pattern, so $FFFFFFFF reads as -1. A minus then negates modulo 2^32: -$FFFFFFFF is 1, and
// -$80000000 is the minimum again, since that pattern is its own negation.
TEST(ParseCoordinateTest, KnownExamples) {
  ExpectCases({
      {" 42", 42},
      {"42 ", kRejected, "has a blank after the digits"},
      {"+7", 7},
      {"0010", 10},
      {"$1F", 31},
      {"x1F", 31},
      {"0x1F", 31},
      {"%101", 5},
      {"&17", 15},
      {"2147483647", 2147483647},
      {"2147483648", kRejected, "is out of range (-2147483648 to 2147483647)"},
      {"-2147483648", kMin},
      {"$FFFFFFFF", -1},
      {"-$80000000", kMin},
      {"-$FFFFFFFF", 1},
      {"-0x1F", -31},
      {"$100000000", kRejected, "is out of range (more than 32 bits)"},
      {"", kRejected, "is empty"},
      {"-", kRejected, "has no digits after its sign"},
      {"0x", kRejected, "has no digits after its prefix"},
      {"1.5", kRejected, "has '.', which is not a decimal digit"},
      {"1,000", kRejected, "has ',', which is not a decimal digit"},
  });
}

// Rejections name the first thing that breaks the form, so "$0x1" complains about 'x': after "$"
// the 0 is an ordinary digit. "0b101" fails at 'b' because the text is still being read as
// decimal. Some literals are cut in two because a "1" right after \xA0 or \0 would become part of
// the escape, and the s suffix keeps a NUL byte from ending the string early.
TEST(ParseCoordinateTest, BlanksSignsAndPrefixes) {
  ExpectCases({
      // Only spaces and tabs, and only before the number.
      {"\t5", 5},
      {" \t 5", 5},
      {"   ", kRejected, "has only blanks"},
      {"\t", kRejected, "has only blanks"},
      {"1\t", kRejected, "has a blank after the digits"},
      {"- 1", kRejected, "has a blank after its sign"},
      {"$ 1", kRejected, "has a blank after its prefix"},
      {"0x 1", kRejected, "has a blank after its prefix"},
      {"1 2", kRejected, "has a blank after the digits"},
      {"\n1", kRejected, "has a control character"},
      {"\r1", kRejected, "has a control character"},
      {"\v1", kRejected, "has a control character"},
      {"\f1", kRejected, "has a control character"},
      {"\xC2\xA0"
       "1",
       kRejected, "has a character outside ASCII"},  // no-break space
      {"1\n", kRejected, "has a control character"},
      {"\0"
       "1"s,
       kRejected, "has a control character"},
      {"1\0"s, kRejected, "has a control character"},
      // Sign before the prefix, never after it, and at most one.
      {"+0x10", 16},
      {"-0X10", -16},
      {"+$10", 16},
      {"-%1", -1},
      {"-&1", -1},
      {"-0", 0},
      {"+0", 0},
      {"$-1", kRejected, "has '-', which is not a hexadecimal digit"},
      {"$+1", kRejected, "has '+', which is not a hexadecimal digit"},
      {"0x-1", kRejected, "has '-', which is not a hexadecimal digit"},
      {"%+1", kRejected, "has '+', which is not a binary digit"},
      {"&-1", kRejected, "has '-', which is not an octal digit"},
      {"--1", kRejected, "has '-', which is not a decimal digit"},
      {"+-1", kRejected, "has '-', which is not a decimal digit"},
      {"-+1", kRejected, "has '+', which is not a decimal digit"},
      // Every prefix spelling, mixed-case hex digits, leading zeros after the prefix.
      {"X1f", 31},
      {"0X1f", 31},
      {"$aBcDeF", 0xABCDEF},
      {"x0", 0},
      {"0x001F", 31},
      {"%0001", 1},
      {"&0017", 15},
      {"0", 0},
      // A sign or prefix without digits.
      {"+", kRejected, "has no digits after its sign"},
      {"$", kRejected, "has no digits after its prefix"},
      {"x", kRejected, "has no digits after its prefix"},
      {"X", kRejected, "has no digits after its prefix"},
      {"%", kRejected, "has no digits after its prefix"},
      {"&", kRejected, "has no digits after its prefix"},
      {"0X", kRejected, "has no digits after its prefix"},
      {"-0x", kRejected, "has no digits after its prefix"},
      {"+$", kRejected, "has no digits after its prefix"},
      {" -%", kRejected, "has no digits after its prefix"},
      // The prefix comes first, once.
      {"00x1", kRejected, "has 'x', which is not a decimal digit"},
      {"0xx1", kRejected, "has 'x', which is not a hexadecimal digit"},
      {"$$1", kRejected, "has '$', which is not a hexadecimal digit"},
      {"x$1", kRejected, "has '$', which is not a hexadecimal digit"},
      {"$0x1", kRejected, "has 'x', which is not a hexadecimal digit"},
      {"0b101", kRejected, "has 'b', which is not a decimal digit"},
      // Digits that do not belong to the base.
      {"%2", kRejected, "has '2', which is not a binary digit"},
      {"&8", kRejected, "has '8', which is not an octal digit"},
      {"&9", kRejected, "has '9', which is not an octal digit"},
      {"$G", kRejected, "has 'G', which is not a hexadecimal digit"},
      {"0xg", kRejected, "has 'g', which is not a hexadecimal digit"},
      {"1F", kRejected, "has 'F', which is not a decimal digit"},
      {"12a", kRejected, "has 'a', which is not a decimal digit"},
      {"\xEF\xBC\x91", kRejected, "has a character outside ASCII"},  // fullwidth digit one
      {"\xD9\xA1", kRejected, "has a character outside ASCII"},      // Arabic-Indic digit one
      // Separators, exponents.
      {"1_000", kRejected, "has '_', which is not a decimal digit"},
      {"1'000", kRejected, "has \"'\", which is not a decimal digit"},
      {"1e3", kRejected, "has 'e', which is not a decimal digit"},
  });
}

// The edge between the highest positive value, the lowest negative one and overflow is tried in
// each base. In octal, &17777777777 is 2^31 - 1, &20000000000 is 2^31 and so reads as the minimum,
// and &40000000000 is 2^32, one more than 32 bits can hold.
TEST(ParseCoordinateTest, RangeEndsInEveryBase) {
  // 200 zeros are far more than 64 bits have digits for in any base used here, yet with sign,
  // prefix and number the text stays under the 255 character limit, so the length check does not
  // step in first.
  const std::string zeros200(200, '0');
  ExpectCases({
      {"+2147483647", kMax},
      {"+2147483648", kRejected, "is out of range (-2147483648 to 2147483647)"},
      {"-2147483649", kRejected, "is out of range (-2147483648 to 2147483647)"},
      {"4294967295", kRejected, "is out of range (-2147483648 to 2147483647)"},
      {"4294967296", kRejected,
       "is out of range (-2147483648 to 2147483647)"},  // 2^32: zero if wrapped to 32 bits
      {"18446744073709551616", kRejected,
       "is out of range (-2147483648 to 2147483647)"},  // 2^64: zero if wrapped to 64 bits
      {"99999999999999999999999999999999", kRejected,
       "is out of range (-2147483648 to 2147483647)"},

      {"$7FFFFFFF", kMax},
      {"$80000000", kMin},
      {"-$1", -1},
      {"-$100000000", kRejected, "is out of range (more than 32 bits)"},
      {"0x10000000000000000", kRejected, "is out of range (more than 32 bits)"},
      {"%1" + std::string(31, '0'), kMin},
      {"%" + std::string(32, '1'), -1},
      {"-%1" + std::string(31, '0'), kMin},
      {"%1" + std::string(32, '0'), kRejected, "is out of range (more than 32 bits)"},
      {"&17777777777", kMax},
      {"&20000000000", kMin},
      {"&37777777777", -1},
      {"&40000000000", kRejected, "is out of range (more than 32 bits)"},

      // Long runs of leading zeros do not count towards the range.
      {zeros200 + "1", 1},
      {"-" + zeros200 + "2147483648", kMin},
      {zeros200 + "2147483648", kRejected, "is out of range (-2147483648 to 2147483647)"},
      {"$" + zeros200 + "FFFFFFFF", -1},
      {"$" + zeros200 + "100000000", kRejected, "is out of range (more than 32 bits)"},
  });
}

// Blanks, sign, prefix and leading zeros all count towards the length. "-$" with 252 zeros and "1"
// is 2 + 252 + 1 = 255 characters and passes; one more zero is refused, although the value would
// be the same.
TEST(ParseCoordinateTest, TextIsAtMost255Characters) {
  ExpectCases({
      {std::string(254, ' ') + "7", 7},
      {std::string(255, ' ') + "7", kRejected, "is longer than 255 characters"},
      {std::string(254, '0') + "7", 7},
      {std::string(255, '0') + "7", kRejected, "is longer than 255 characters"},
      {"-$" + std::string(252, '0') + "1", -1},
      {"-$" + std::string(253, '0') + "1", kRejected, "is longer than 255 characters"},
      {std::string(100000, '0'), kRejected, "is longer than 255 characters"},
  });
}

TEST(ParseCoordinateTest, ErrorMessageQuotesTheText) {
  for (const std::string text : {"1.5", "2147483648", "0x", "", "$-1", "-", "   "}) {
    SCOPED_TRACE(testing::PrintToString(text));
    try {
      ParseCoordinate(text);
      // Catching std::invalid_argument instead of CoordinateError also requires that the error can
      // be handled through that standard base class.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      // The surrounding quotes are part of the search, so that an empty or blank text must be
      // visible in the message as well.
      EXPECT_NE(std::string_view(error.what()).find('"' + text + '"'), std::string_view::npos)
          << error.what();
    }
  }

  // Control bytes are escaped, and the offending byte is pointed out.
  try {
    // The tab comes first and is already wrong after a digit, so position 2, counted from 1, is
    // the one to report. The \x01 behind it is merely quoted.
    ParseCoordinate("1\t\x01");
    ADD_FAILURE() << "accepted";
  } catch (const CoordinateError& error) {
    const std::string_view what = error.what();
    // No raw tab or \x01 may reach the message; the next check looks for their escaped spelling, a
    // backslash followed by t or x01.
    EXPECT_EQ(what.find_first_of("\t\x01"), std::string_view::npos) << what;
    EXPECT_NE(what.find("\"1\\t\\x01\""), std::string_view::npos) << what;
    EXPECT_NE(what.find("position 2"), std::string_view::npos) << what;
  }

  // Long text is summarised, but the message still says where it goes wrong, or how long it is.
  try {
    // 200 blanks, the digit and '!' make 202 characters, which is within the length limit. The
    // error is therefore about the character at position 202, far beyond what a shortened quote
    // shows.
    ParseCoordinate(std::string(200, ' ') + "1!");
    ADD_FAILURE() << "accepted";
  } catch (const CoordinateError& error) {
    const std::string_view what = error.what();
    EXPECT_LT(what.size(), 120u) << what;
    EXPECT_NE(what.find("'!'"), std::string_view::npos) << what;
    EXPECT_NE(what.find("position 202"), std::string_view::npos) << what;
  }
  try {
    // Too long and out of range at once. The message has to stay short and still give the real
    // length of 100000.
    ParseCoordinate(std::string(100000, '9'));
    ADD_FAILURE() << "accepted";
  } catch (const CoordinateError& error) {
    const std::string_view what = error.what();
    EXPECT_LT(what.size(), 120u) << what;
    EXPECT_NE(what.find("100000"), std::string_view::npos) << what;
  }
  // A cut never splits a UTF-8 sequence: 39 ASCII bytes then two-byte characters.
  try {
    // The text is 39 + 10 * 2 = 59 bytes long. Byte 40 is the first half of a two-byte character,
    // so the quote must end after byte 39, with the dots directly behind the blanks.
    std::string text(39, ' ');
    for (int i = 0; i < 10; ++i) {
      text += "\xC3\xA9";
    }
    ParseCoordinate(text);
    ADD_FAILURE() << "accepted";
  } catch (const CoordinateError& error) {
    const std::string_view what = error.what();
    EXPECT_NE(what.find(std::string(39, ' ') + "...\""), std::string_view::npos) << what;
  }
}

// How a number may be written in one base.
struct Notation {
  int radix;
  // The accepted spellings of the prefix; decimal has the empty one, so that picking a prefix
  // works the same way for every base. The views point to string literals and stay valid
  // throughout.
  std::vector<std::string_view> prefixes;
};
// The random tests draw a notation first and a prefix second, so hexadecimal does not turn up more
// often for having five spellings.
const Notation kNotations[] = {
    {10, {""}}, {16, {"$", "x", "X", "0x", "0X"}}, {2, {"%"}}, {8, {"&"}}};

// Source of random numbers and of number texts for the two random tests. Each test creates its own
// object with the same fixed seed, so with the same standard library a failing text comes up again
// on the next run.
class RandomText {
 public:
  // Gives a number from 0 to n - 1. n must be at least 1, because 0 - 1 wraps around to the
  // largest std::size_t.
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  std::uint64_t Bits64() { return rng_(); }

  // Digits of `magnitude`, with hex letters in random case.
  std::string Digits(std::uint64_t magnitude, int radix) {
    // 64 characters are just enough for a 64-bit number in base 2. to_chars writes no terminator,
    // so the string is built from the end pointer it returns.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, radix);
    std::string digits(buffer, result.ptr);
    for (char& c : digits) {
      // to_chars writes hex letters in lower case; about half of them are raised here. Digits of
      // the other bases pass through untouched.
      if (c >= 'a' && c <= 'f' && Below(2) == 0) {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
    return digits;
  }

  // Mostly none or a few, sometimes anything up to `room`.
  std::size_t Padding(std::size_t room) {
    // Three times out of four the result is at most 3, otherwise it may be as large as the room.
    // Without any room both branches give 0.
    return Below(4) == 0 ? Below(room + 1) : Below(std::min<std::size_t>(room, 3) + 1);
  }

  // sign + prefix + digits, with random leading zeros and blanks, at most 255 characters.
  std::string Compose(std::string_view sign, std::string_view prefix, const std::string& digits) {
    // The subtraction is unsigned, so sign, prefix and digits must fit into the limit together.
    // The longest digits used here are two 64-digit binary numbers in a row, 128 characters, which
    // leaves plenty of space.
    const std::size_t room = kMaxCoordinateLength - sign.size() - prefix.size() - digits.size();
    const std::size_t zeros = Padding(room);
    std::string text;
    // The zeros are drawn first and the blanks get what remains, so the two together cannot exceed
    // the room. Blanks go before the sign and zeros after the prefix, the places where the parser
    // allows them.
    for (std::size_t blanks = Padding(room - zeros); blanks > 0; --blanks) {
      text += Below(2) == 0 ? ' ' : '\t';
    }
    text += sign;
    text += prefix;
    text.append(zeros, '0');
    text += digits;
    return text;
  }

 private:
  std::mt19937_64 rng_{20240611};
};

// Chooses a 32-bit pattern, writes it in a random notation and works out the expected value
// independently of the parser.
TEST(ParseCoordinateTest, RandomValuesReadBackInEveryBase) {
  RandomText random;
  const std::string_view signs[] = {"", "+", "-"};
  // Stops at the first failure, as thousands of similar reports would not help. The shift below
  // runs from 0 to 32; it is done on a 64-bit number because shifting a 32-bit one by 32 is
  // undefined. At 32 the pattern is 0.
  for (int i = 0; i < 4000 && !HasFailure(); ++i) {
    // A random shift makes short numbers as common as long ones.
    const auto pattern =
        static_cast<std::uint32_t>((random.Bits64() & 0xFFFF'FFFFu) >> random.Below(33));
    const Notation& notation = kNotations[random.Below(std::size(kNotations))];
    const std::string_view prefix = notation.prefixes[random.Below(notation.prefixes.size())];
    std::string_view sign = signs[random.Below(std::size(signs))];

    std::uint64_t magnitude = pattern;
    std::int32_t expected = 0;
    if (notation.radix == 10) {
      // Written as the signed value; a minus in front of a non-negative one negates it.
      const std::int64_t value = std::bit_cast<std::int32_t>(pattern);
      // A negative value needs its minus, whatever sign was drawn: pattern 0xFFFFFFFF is -1 and is
      // written "-1". The value is held in 64 bits so that negating -2147483648 does not overflow.
      if (value < 0) {
        sign = "-";
        magnitude = static_cast<std::uint64_t>(-value);
        expected = static_cast<std::int32_t>(value);
      } else {
        magnitude = static_cast<std::uint64_t>(value);
        // Here the value is at most 2147483647, so its negation always fits.
        expected = static_cast<std::int32_t>(sign == "-" ? -value : value);
      }
    } else {
      // The unsigned subtraction wraps modulo 2^32, which is the rule for a minus before a
      // pattern: 0x1F becomes 0xFFFFFFE1, that is -31.
      expected = std::bit_cast<std::int32_t>(sign == "-" ? 0u - pattern : pattern);
    }

    const std::string text = random.Compose(sign, prefix, random.Digits(magnitude, notation.radix));
    SCOPED_TRACE(testing::PrintToString(text));
    ExpectValue(text, expected);
  }
}

TEST(ParseCoordinateTest, RandomValuesBeyondTheRangeAreRejected) {
  RandomText random;
  const std::string_view signs[] = {"", "+", "-"};
  for (int i = 0; i < 2000 && !HasFailure(); ++i) {
    const Notation& notation = kNotations[random.Below(std::size(kNotations))];
    const std::string_view prefix = notation.prefixes[random.Below(notation.prefixes.size())];
    const std::string_view sign = signs[random.Below(std::size(signs))];

    // The smallest magnitude out of range, plus up to 2^63.
    std::uint64_t lowest = std::uint64_t{1} << 32;
    // In decimal the limit depends on the sign: 2147483648 is already too large, but after a minus
    // it is the minimum, so there the first bad number is one higher. For the other bases it is
    // 2^32 with any sign.
    if (notation.radix == 10) {
      lowest = sign == "-" ? (std::uint64_t{1} << 31) + 1 : std::uint64_t{1} << 31;
    }
    // The shift is 1 to 63, so at most 2^63 - 1 is added and the sum fits into 64 bits. Large
    // shifts add 0 or little more, which keeps many numbers close to the limit.
    const std::uint64_t magnitude = lowest + (random.Bits64() >> (1 + random.Below(63)));
    std::string digits = random.Digits(magnitude, notation.radix);
    // Sometimes more digits, beyond what 64 bits can hold.
    if (random.Below(3) == 0) {
      // Digits put at the end can only make the number larger, so it stays out of range.
      digits += random.Digits(random.Bits64(), notation.radix);
    }

    const std::string text = random.Compose(sign, prefix, digits);
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_THROW(ParseCoordinate(text), CoordinateError);
  }
}

}  // namespace
}  // namespace pellmora::core
