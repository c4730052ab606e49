/*
 * Checks ReadSavedLayout, which turns the bytes of a saved window listing into either a list of
 * SavedWindow or one LayoutFault with a line and a reason. The helpers re-encode a UTF-8 listing
 * so that the same windows can be read in several byte forms. Other tests send DetailsLine's
 * output back through the reader, give it one kind of damage at a time, and try the size limit
 * from both sides.
 */
#include "core/saved_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellmora::core {
namespace {

using namespace std::string_view_literals;

// `text` (UTF-8) as UTF-16 LE with its byte-order mark, as Windows PowerShell 5.1's `>` writes.
std::string Utf16Le(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  // Takes one character per round and expects valid UTF-8: the lead byte alone decides how many
  // bytes are read, and nothing checks that they are there.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Removes the length bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      // Each further byte adds its low six bits: for D0 97, 0x10 shifted by six and joined with
      // 0x17 is 0x417.
      code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    // Low byte first is what makes it little-endian. The argument must fit 16 bits, which the
    // split below sees to.
    const auto unit = [&](char32_t u) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    };
    // Characters above 0xFFFF need two units. For 0x1F4DD the rest after subtracting 0x10000 is
    // 0xF4DD; its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0xDD, give 0xDCDD.
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return bytes;
}

// Expects text with bare line feeds; one that already follows a carriage return would get a
// second.
std::string WithCrLf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  return crlf;
}

// Three windows as --list --details writes them: a Cyrillic title with an emoji (a surrogate
// pair in UTF-16), a program the system did not name, a title that holds a control picture.
constexpr std::string_view kListing =
    "0x2004C\tnotepad.exe\t100\t-50\t640\t480\tnormal\t"
    "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8 \xF0\x9F\x93\x9D\n"
    "0x10\t\t-32000\t-32000\t160\t27\tminimized\tUntitled\n"
    "0xABC\tApp.EXE\t-8\t-8\t1936\t1056\tmaximized\ta\xE2\x90\x89"
    "b\n";

// The encoding, the mark and the line ends must make no difference to the windows read, and each
// window must remember the line it came from.
TEST(ReadSavedLayout, ReadsAListingInEachFormWindowsShellsWriteIt) {
  // A listing gives x, y, width and height, but a frame holds edges: 100 and 640 make the right
  // edge 740, -50 and 480 make the bottom 430.
  const std::vector<WindowDetails> expected = {
      {0x2004C,
       "notepad.exe",
       {100, -50, 740, 430},
       WindowState::kNormal,
       "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8 \xF0\x9F\x93\x9D"},
      {0x10, "", {-32000, -32000, -31840, -31973}, WindowState::kMinimized, "Untitled"},
      {0xABC,
       "App.EXE",
       {-8, -8, 1928, 1048},
       WindowState::kMaximized,
       "a\xE2\x90\x89"
       "b"},
  };
  const std::string listing(kListing);
  const std::size_t firstEnd = listing.find('\n') + 1;
  std::string spaced(1, '\n');
  spaced.append(listing, 0, firstEnd).append("\n  \t\n").append(listing, firstEnd);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"UTF-8, LF", listing, {1, 2, 3}},
      {"UTF-8, CR LF", WithCrLf(listing), {1, 2, 3}},
      {"UTF-8 with its mark, CR LF", "\xEF\xBB\xBF" + WithCrLf(listing), {1, 2, 3}},
      {"UTF-16 LE with its mark, CR LF", Utf16Le(WithCrLf(listing)), {1, 2, 3}},
      {"UTF-16 LE with its mark, LF", Utf16Le(listing), {1, 2, 3}},
      {"no line end after the last line", listing.substr(0, listing.size() - 1), {1, 2, 3}},
      {"blank lines, one of spaces and a tab", spaced, {2, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutReading reading = ReadSavedLayout(c.bytes);
    // Asked first so that a refusal shows its reason; std::get on the wrong alternative would
    // throw instead.
    if (const auto* error = std::get_if<LayoutFault>(&reading)) {
      FAIL() << error->line << ": " << error->reason;
    }
    const auto& windows = std::get<std::vector<SavedWindow>>(reading);
    ASSERT_EQ(windows.size(), expected.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
      // Comparing the written lines covers handle, program, frame, state and title at once, and a
      // mismatch prints readably.
      EXPECT_EQ(DetailsLine(windows[i].details), DetailsLine(expected[i]));
      EXPECT_EQ(windows[i].line, c.lines[i]);
    }
  }
}

// The edges of the 32-bit range, a window of no size, and a title with a tab of its own, which
// reads back as the picture --list writes for it. A frame wider or taller than a window can be
// sized (the int range) is read as the part of it a window can have.
TEST(ReadSavedLayout, ReadsBackTheDetailsOfAnyFrame) {
  constexpr int kLeast = -2147483647 - 1;
  constexpr int kMost = 2147483647;
  const struct {
    WindowDetails window;
    // A width from kLeast to kMost is 4294967295 and is cut to 2147483647, so the right edge
    // becomes -1. From -1 to kMost it is 2147483648, one too many, and the edge comes back as
    // kMost - 1.
    ScreenRect read;
  } cases[] = {
      {{0xFFFF'FFFF'FFFF'FFFF, "x.exe", {kLeast, 0, kMost, 1}, WindowState::kNormal, "wide"},
       {kLeast, 0, -1, 1}},
      {{0x1, "y.exe", {0, kLeast, 1, kMost}, WindowState::kNormal, "tall"}, {0, kLeast, 1, -1}},
      {{0x3, "w.exe", {-1, 0, kMost, 1}, WindowState::kNormal, "as wide as can be"},
       {-1, 0, kMost - 1, 1}},
      {{0x4, "v.exe", {7, 8, 7, 8}, WindowState::kNormal, "no size"}, {7, 8, 7, 8}},
      {{0x2, "z.exe", {5, 5, 6, 6}, WindowState::kNormal, "a\tb"}, {5, 5, 6, 6}},
  };
  for (const auto& [window, frame] : cases) {
    const std::string line = DetailsLine(window);
    SCOPED_TRACE(line);
    const LayoutReading reading = ReadSavedLayout(line);
    ASSERT_TRUE(std::holds_alternative<std::vector<SavedWindow>>(reading));
    const WindowDetails& read = std::get<std::vector<SavedWindow>>(reading).at(0).details;
    EXPECT_EQ(read.handle, window.handle);
    EXPECT_EQ(read.frame, frame);
    // The edges alone could still span more than an int holds, so the size is checked as well.
    EXPECT_LE(read.frame.Width(), kMost);
    EXPECT_LE(read.frame.Height(), kMost);
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow, and
    // b is one.
    EXPECT_EQ(read.title, window.title == "a\tb" ? "a\xE2\x90\x89"
                                                   "b"
                                                 : window.title);
  }
}

// One damaged line makes the whole reading a fault, even after good lines: the result holds either
// windows or a fault, not a part of the list.
TEST(ReadSavedLayout, NamesTheFirstDamagedLineAndReadsNothing) {
  const std::string good = "0x1\ta.exe\t1\t2\t3\t4\tnormal\tA\n";
  struct Case {
    const char* what;
    std::string bytes;
    int line;
    std::string reason;
  };
  const Case cases[] = {
      {"seven fields", good + "0x2\ta.exe\t1\t2\t3\t4\tnormal\n", 2,
       "has 7 fields, not 8 (handle, program, x, y, width, height, state and title, with a tab "
       "between each two)"},
      {"one field", good + "\nhello\n", 3,
       "has 1 field, not 8 (handle, program, x, y, width, height, state and title, with a tab "
       "between each two)"},
      {"a letter in a number", good + "0x2\ta.exe\t1\t2O\t3\t4\tnormal\tB\n", 2,
       "y is not a whole number: \"2O\""},
      {"a blank in a number", "0x2\ta.exe\t 1\t2\t3\t4\tnormal\tB\n", 1,
       "x is not a whole number: \" 1\""},
      {"a plus sign", "0x2\ta.exe\t+1\t2\t3\t4\tnormal\tB\n", 1, "x is not a whole number: \"+1\""},
      {"a fraction", "0x2\ta.exe\t1\t2\t3.5\t4\tnormal\tB\n", 1,
       "width is not a whole number: \"3.5\""},
      {"an empty number", "0x2\ta.exe\t1\t2\t3\t\tnormal\tB\n", 1,
       "height is not a whole number: \"\""},
      {"a negative height", "0x2\ta.exe\t1\t2\t3\t-4\tnormal\tB\n", 1, "height is below 0: \"-4\""},
      {"a width of 2^32", good + "0x2\ta.exe\t1\t2\t4294967296\t4\tnormal\tB\n", 2,
       "width is out of range (0 to 4294967295): \"4294967296\""},
      {"x beyond 32 bits", "0x2\ta.exe\t2147483648\t2\t3\t4\tnormal\tB\n", 1,
       "x is out of range (-2147483648 to 2147483647): \"2147483648\""},
      {"x beyond 64 bits", "0x2\ta.exe\t-99999999999999999999\t2\t3\t4\tnormal\tB\n", 1,
       "x is out of range (-2147483648 to 2147483647): \"-99999999999999999999\""},
      {"a frame past the range", "0x2\ta.exe\t2147483600\t2\t100\t4\tnormal\tB\n", 1,
       "the frame reaches past 2147483647"},
      {"an unknown state", good + good + "0x2\ta.exe\t1\t2\t3\t4\thidden\tB\n", 3,
       "the state is \"hidden\", not normal, minimized or maximized"},
      {"a state in capitals", "0x2\ta.exe\t1\t2\t3\t4\tNormal\tB\n", 1,
       "the state is \"Normal\", not normal, minimized or maximized"},
      {"a handle without 0x", "1A2B\ta.exe\t1\t2\t3\t4\tnormal\tB\n", 1,
       "the handle \"1A2B\" is not 0x and hexadecimal digits"},
      {"a handle with a letter past F", "0x1G\ta.exe\t1\t2\t3\t4\tnormal\tB\n", 1,
       "the handle \"0x1G\" is not 0x and hexadecimal digits"},
      // A fault's reason is one line, also when the field it quotes holds a line break.
      {"a next line in a handle",
       "0x\xC2\x85"
       "1\ta.exe\t1\t2\t3\t4\tnormal\tB\n",
       1,
       "the handle \"0x\xE2\x90\xA4"
       "1\" is not 0x and hexadecimal digits"},
      {"a line separator in a number", "0x2\ta.exe\t1\t2\xE2\x80\xA8\t3\t4\tnormal\tB\n", 1,
       "y is not a whole number: \"2\xE2\x8F\x8E\""},
      {"invalid UTF-8", good + "0x2\ta.exe\t1\t2\t3\t4\tnormal\tCaf\xE9\n", 2, "is not UTF-8 text"},
      {"an overlong UTF-8 form", "0x2\ta.exe\t1\t2\t3\t4\tnormal\t\xC0\xAF\n", 1,
       "is not UTF-8 text"},
      {"a UTF-8 surrogate", "0x2\ta.exe\t1\t2\t3\t4\tnormal\t\xED\xA0\x80\n", 1,
       "is not UTF-8 text"},
      {"a character cut at the end", "0x2\ta.exe\t1\t2\t3\t4\tnormal\t\xE2\x90", 1,
       "is not UTF-8 text"},
      {"a binary file", std::string("PK\x03\x04\x14\0\x08\0", 8) + "\n\x04\0", 1,
       "holds a control character: it is not text"},
      {"UTF-16 LE without its mark", std::string{'0', '\0', 'x', '\0', '1', '\0', '\t', '\0'}, 1,
       "holds a control character: it is not text"},
      {"a lone carriage return", "0x2\ta.exe\t1\t2\t3\t4\tnormal\tB\rC\n", 1,
       "holds a control character: it is not text"},
      // --list writes DEL as its picture ␡: the character itself is never in a listing.
      {"DEL",
       good + "0x2\ta.exe\t1\t2\t3\t4\tnormal\tB\x7F"
              "C\n",
       2, "holds a control character: it is not text"},
      {"UTF-16 with half a surrogate pair",
       std::string("\xFF\xFE"
                   "A\0\n\0\x3D\xD8"
                   "B\0"sv),
       2, "is not UTF-16 text (half of a surrogate pair)"},
      {"UTF-16 with an odd byte",
       std::string("\xFF\xFE"
                   "A\0\n\0\n\0B"sv),
       3, "is not UTF-16 text (an odd number of bytes)"},
      {"an empty file", "", 0, "holds no window"},
      {"a byte-order mark and blank lines", "\xEF\xBB\xBF\r\n  \r\n", 0, "holds no window"},
      {"UTF-16 LE, only its mark", "\xFF\xFE", 0, "holds no window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutReading reading = ReadSavedLayout(c.bytes);
    // Has to stop the test here, as the std::get calls below would throw if windows had been read.
    ASSERT_TRUE(std::holds_alternative<LayoutFault>(reading));
    EXPECT_EQ(std::get<LayoutFault>(reading).line, c.line);
    // The whole reason is compared, not a part of it, so any change of wording in the reader must
    // be made here too.
    EXPECT_EQ(std::get<LayoutFault>(reading).reason, c.reason);
  }
}

TEST(ReadSavedLayout, RefusesAFileLargerThanAnyListingBeforeReadingIt) {
  // Valid lines all through: 16 MiB exactly is read, one byte more is not.
  std::string bytes = "0x1\ta.exe\t1\t2\t3\t4\tnormal\tA\n";
  // Fills up with line breaks, which are blank lines: the size reaches the limit while the content
  // remains one window.
  bytes.resize(kMaxLayoutBytes, '\n');
  const LayoutReading largest = ReadSavedLayout(bytes);
  // The streamed reason is evaluated just when the assertion fails, and then the variant does hold
  // a LayoutFault.
  ASSERT_TRUE(std::holds_alternative<std::vector<SavedWindow>>(largest))
      << std::get<LayoutFault>(largest).reason;
  EXPECT_EQ(std::get<std::vector<SavedWindow>>(largest).size(), 1u);

  bytes += '\n';
  const LayoutReading tooLarge = ReadSavedLayout(bytes);
  ASSERT_TRUE(std::holds_alternative<LayoutFault>(tooLarge));
  // The size is a fault of the whole file, so no line is named, although each line would be valid.
  EXPECT_EQ(std::get<LayoutFault>(tooLarge).line, 0);
  EXPECT_EQ(std::get<LayoutFault>(tooLarge).reason, "is larger than 16 MiB, more than any listing");
}

}  // namespace
}  // namespace pellmora::core
