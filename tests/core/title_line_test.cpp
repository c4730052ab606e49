/*
 * Checks that a title comes out as one line, with characters that would break it or vanish
 * replaced by visible ones and the other bytes kept. Both sides are compared as UTF-8 bytes, so a
 * three-byte picture may stand for one, two or three bytes.
 */
#include "core/title_line.h"

#include <gtest/gtest.h>

#include <string>

namespace pellmora::core {
namespace {

TEST(TitleOnOneLine, WritesLineBreakingAndVanishingCharactersAsPicturesAndKeepsEverythingElse) {
  struct Case {
    const char* what;
    // A std::string rather than a char pointer because one title holds a NUL; that case passes its
    // length, 4, or the text would end after the first letter.
    std::string title;
    std::string line;
  };
  // For C0 the last byte of the picture is 0x80 plus the code: line feed, 0x0A, gives 0x8A.
  // Literals are split before letters such as b, which the hex escape would otherwise take as
  // another digit.
  const Case cases[] = {
      {"plain", "Untitled - Notes", "Untitled - Notes"},
      {"empty", "", ""},
      {"outside ASCII",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x88\x9E \xF0\x9F\x98\x80",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x88\x9E \xF0\x9F\x98\x80"},
      {"line feed", "first\nsecond", "first\xE2\x90\x8Asecond"},
      {"CR LF", "first\r\nsecond", "first\xE2\x90\x8D\xE2\x90\x8Asecond"},
      {"tab", "a\tb",
       "a\xE2\x90\x89"
       "b"},
      {"NUL and 0x1F, the ends of C0", std::string("a\0b\x1F", 4),
       "a\xE2\x90\x80"
       "b\xE2\x90\x9F"},
      {"DEL", "a\x7F", "a\xE2\x90\xA1"},
      // Already a picture: stays, so a title that holds one reads the same.
      {"a control picture itself",
       "a\xE2\x90\x8A"
       "b",
       "a\xE2\x90\x8A"
       "b"},
      {"space and tilde, the ends of printable ASCII", " ~", " ~"},
      {"next line, line and paragraph separators, which readers split lines at",
       "a\xC2\x85"
       "b\xE2\x80\xA8"
       "c\xE2\x80\xA9"
       "d",
       "a\xE2\x90\xA4"
       "b\xE2\x8F\x8E"
       "c\xE2\x81\x8B"
       "d"},
      {"other C1 control characters stay", "a\xC2\x84\xC2\x86", "a\xC2\x84\xC2\x86"},
      {"a leading byte-order mark, which readers drop", "\xEF\xBB\xBFTitle", "\xE2\x90\xA2Title"},
      {"a byte-order mark inside", "a\xEF\xBB\xBF", "a\xE2\x90\xA2"},
      {"the neighbours of the separators stay", "\xE2\x80\xA7\xE2\x80\xAA",
       "\xE2\x80\xA7\xE2\x80\xAA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleOnOneLine(c.title), c.line) << c.what;
  }
}

}  // namespace
}  // namespace pellmora::core
