#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellmora::core {
namespace {

using Arguments = std::vector<std::string>;

TEST(ReadCommandLine, ReadsEachCommandWithExactlyItsArguments) {
  EXPECT_TRUE(std::holds_alternative<ListCommand>(ReadCommandLine(Arguments{"--list"})));
  for (const char* help : {"--help", "-h", "/?"}) {
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(ReadCommandLine(Arguments{help}))) << help;
  }

  struct Case {
    const char* what;
    Arguments arguments;
    MoveCommand expected;
  };
  const Case cases[] = {
      {"plain", {"--move", "Notepad", "100", "200"}, {"Notepad", "100", "200"}},
      // The system has already taken the quotes away; spaces, quotes inside and options'
      // look-alikes are all part of the title, and coordinates stay as typed for the parser.
      {"spaces", {"--move", "Untitled - Notepad", "0", "0"}, {"Untitled - Notepad", "0", "0"}},
      {"quote inside", {"--move", "say \"hi\"", "1", "2"}, {"say \"hi\"", "1", "2"}},
      {"title like an option", {"--move", "--list", "1", "2"}, {"--list", "1", "2"}},
      {"negative and hex", {"--move", "T", "-100", "$1F"}, {"T", "-100", "$1F"}},
      {"not numbers yet", {"--move", "T", "1.5", ""}, {"T", "1.5", ""}},
      {"UTF-8 title",
       {"--move", "Caf\xC3\xA9 \xE2\x80\x94 Men\xC3\xBC", "1", "2"},
       {"Caf\xC3\xA9 \xE2\x80\x94 Men\xC3\xBC", "1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Command command = ReadCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<MoveCommand>(command));
    const MoveCommand& move = std::get<MoveCommand>(command);
    EXPECT_EQ(move.title, c.expected.title);
    EXPECT_EQ(move.x, c.expected.x);
    EXPECT_EQ(move.y, c.expected.y);
  }
}

TEST(ReadCommandLine, RejectsWrongUsageSayingWhatIsWrong) {
  struct Case {
    Arguments arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--move"}, "--move needs a title, x and y"},
      {{"--move", "Notepad"}, "--move needs a title, x and y"},
      {{"--move", "Notepad", "100"}, "--move needs a title, x and y"},
      {{"--move", "Notepad", "100", "200", "300"}, "unexpected argument \"300\""},
      {{"--move", "", "1", "2"}, "the title is empty"},
      {{"--list", "extra"}, "unexpected argument \"extra\""},
      {{"--help", "--list"}, "unexpected argument \"--list\""},
      {{"--lst"}, "unknown option \"--lst\""},
      {{"--MOVE", "T", "1", "2"}, "unknown option \"--MOVE\""},
      {{"/list"}, "unknown option \"/list\""},
      {{"Notepad", "1", "2"}, "unexpected argument \"Notepad\""},
      {{}, "no command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Command command = ReadCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(command));
    EXPECT_EQ(std::get<UsageError>(command).message, c.message);
  }
}

}  // namespace
}  // namespace pellmora::core
