#include "core/title_line.h"

#include <gtest/gtest.h>

#include <string>

namespace pellmora::core {
namespace {

TEST(TitleOnOneLine, WritesControlCharactersAsTheirPicturesAndKeepsEverythingElse) {
  struct Case {
    const char* what;
    std::string title;
    std::string line;
  };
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
      {"C1 control characters are not C0",
       "a\xC2\x85"
       "b",
       "a\xC2\x85"
       "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleOnOneLine(c.title), c.line) << c.what;
  }
}

}  // namespace
}  // namespace pellmora::core
