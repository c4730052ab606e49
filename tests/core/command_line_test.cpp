/*
 * Feeds ReadCommandLine lists of arguments and checks which alternative of the Command variant
 * comes back and what it holds. Accepted forms are grouped by command, while wrong usage must come
 * back as a UsageError value with an exact message, not as an exception. The tests are built
 * around tables: a row gives the arguments and the expected struct or text, and a loop runs the
 * rows. The program name is not among the arguments, so element 0 is already the command.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pellmora::core {
namespace {

using Arguments = std::vector<std::string>;

TEST(ReadCommandLine, ReadsEachCommandWithExactlyItsArguments) {
  for (const auto& [arguments, details] :
       {std::pair{Arguments{"--list"}, false}, std::pair{Arguments{"--list", "--details"}, true}}) {
    const Command command = ReadCommandLine(arguments);
    // The ASSERT has to come before std::get, which throws std::bad_variant_access when the
    // variant holds another alternative. ASSERT leaves the test body at once, so the failure names
    // the real problem.
    ASSERT_TRUE(std::holds_alternative<ListCommand>(command));
    EXPECT_EQ(std::get<ListCommand>(command).details, details);
  }
  // The three spellings must give the same alternative; the streamed text tells which one failed,
  // as this loop has no trace of its own.
  for (const char* help : {"--help", "-h", "/?"}) {
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(ReadCommandLine(Arguments{help}))) << help;
  }
  EXPECT_TRUE(std::holds_alternative<GatherCommand>(ReadCommandLine(Arguments{"--gather"})));
  EXPECT_TRUE(std::holds_alternative<VersionCommand>(ReadCommandLine(Arguments{"--version"})));

  struct Case {
    const char* what;
    Arguments arguments;
    MoveCommand expected;
  };
  // The expected values are listed in the order title, x, y, selector, handle, wait. Rows that
  // stop early take MoveCommand's own defaults for the rest, so those defaults are compared as
  // well. A handle row expects an empty title, because the value goes into the number instead. The
  // wait is in milliseconds: "10" gives 10'000 and "1.5" gives 1'500.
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
      // Only the three selectors and "--" are options; "--" lets any title through.
      {"unknown option-like title", {"--move", "--weird", "1", "2"}, {"--weird", "1", "2"}},
      {"title after --", {"--move", "--", "--contains", "1", "2"}, {"--contains", "1", "2"}},
      {"title --", {"--move", "--", "--", "1", "2"}, {"--", "1", "2"}},
      {"contains",
       {"--move", "--contains", "notepad", "1", "2"},
       {"notepad", "1", "2", Selector::kContains}},
      {"contains an option's name",
       {"--move", "--contains", "--handle", "1", "2"},
       {"--handle", "1", "2", Selector::kContains}},
      {"process",
       {"--move", "--process", "Notepad.EXE", "-5", "$10"},
       {"Notepad.EXE", "-5", "$10", Selector::kProcess}},
      {"handle",
       {"--move", "--handle", "0x1A2b", "1", "2"},
       {"", "1", "2", Selector::kHandle, 0x1A2B}},
      {"wait before a selector",
       {"--move", "--wait", "10", "--process", "notepad.exe", "0", "0"},
       {"notepad.exe", "0", "0", Selector::kProcess, 0, 10'000}},
      {"wait before a title",
       {"--move", "--wait", "1.5", "T", "1", "2"},
       {"T", "1", "2", Selector::kTitle, 0, 1'500}},
      {"wait before --",
       {"--move", "--wait", "0", "--", "--wait", "1", "2"},
       {"--wait", "1", "2", Selector::kTitle, 0, 0}},
      {"handle of 64 bits",
       {"--move", "--handle", "0XFFFFFFFFFFFFFFFF", "1", "2"},
       {"", "1", "2", Selector::kHandle, 0xFFFF'FFFF'FFFF'FFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Command command = ReadCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<MoveCommand>(command));
    const MoveCommand& move = std::get<MoveCommand>(command);
    EXPECT_EQ(move.title, c.expected.title);
    EXPECT_EQ(move.x, c.expected.x);
    EXPECT_EQ(move.y, c.expected.y);
    EXPECT_EQ(move.selector, c.expected.selector);
    EXPECT_EQ(move.handle, c.expected.handle);
    EXPECT_EQ(move.wait, c.expected.wait);
    // valueArgument is the index in the argument list where the title, text or program name was
    // found. It is 1 for a plain title, 2 after --contains, and 4 in "--move --wait 10 --process
    // notepad.exe 0 0". No row spells it out; looking the argument up and comparing it with the
    // title checks it instead. Handle rows are left out because their title stays empty while the
    // argument does not.
    if (move.selector != Selector::kHandle) {
      EXPECT_EQ(c.arguments.at(move.valueArgument), move.title) << "where the value stands";
    }
  }
}

// A file name may look like an option: "--layout" is taken as the file, and "-" is handed on
// unchanged.
TEST(ReadCommandLine, ReadsRestoreAndTheSecondsToWait) {
  struct Case {
    Arguments arguments;
    RestoreCommand expected;
  };
  // Rounding goes up, so a tiny wait does not turn into none: 0.0001 s is 0.1 ms and becomes 1.
  // Trailing zeros must not trigger it: 1.0010 s is exactly 1001 ms, and 86400.000 still counts as
  // the upper limit of 86400.
  const Case cases[] = {
      {{"--restore", "layout.txt"}, {"layout.txt", 0}},
      {{"--restore", "-"}, {"-", 0}},
      {{"--restore", "--wait", "30", "C:\\Layouts\\my layout.txt"},
       {"C:\\Layouts\\my layout.txt", 30'000}},
      {{"--restore", "--layout"}, {"--layout", 0}},
      // Seconds as whole or decimal numbers, rounded up to milliseconds.
      {{"--restore", "--wait", "0", "-"}, {"-", 0}},
      {{"--restore", "--wait", "0.25", "-"}, {"-", 250}},
      {{"--restore", "--wait", "007.5", "-"}, {"-", 7'500}},
      {{"--restore", "--wait", "0.0001", "-"}, {"-", 1}},
      {{"--restore", "--wait", "1.0010", "-"}, {"-", 1'001}},
      {{"--restore", "--wait", "86400", "-"}, {"-", 86'400'000}},
      {{"--restore", "--wait", "86400.000", "-"}, {"-", 86'400'000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Command command = ReadCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<RestoreCommand>(command));
    EXPECT_EQ(std::get<RestoreCommand>(command).file, c.expected.file);
    EXPECT_EQ(std::get<RestoreCommand>(command).wait, c.expected.wait);
  }
}

// Without a folder the command is still valid and the folder stays empty, so an empty string here
// means that none was given. An empty folder typed by the user is a different case and is rejected
// in the usage test below.
TEST(ReadCommandLine, ReadsKeepWithItsFolderOrStop) {
  struct Case {
    Arguments arguments;
    KeepCommand expected;
  };
  const Case cases[] = {
      {{"--keep"}, {"", false}},
      {{"--keep", "C:\\Users\\me\\Layouts"}, {"C:\\Users\\me\\Layouts", false}},
      {{"--keep", "-"}, {"-", false}},
      {{"--keep", "--stop"}, {"", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Command command = ReadCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<KeepCommand>(command));
    EXPECT_EQ(std::get<KeepCommand>(command).folder, c.expected.folder);
    // Both fields are compared in every row, so --stop must also leave the folder empty instead of
    // ending up as its name.
    EXPECT_EQ(std::get<KeepCommand>(command).stop, c.expected.stop);
  }
}

// The messages are compared whole, so a change of wording in the parser has to be made here too.
// Where several things are wrong at once, the rows also fix which one is reported.
TEST(ReadCommandLine, RejectsWrongUsageSayingWhatIsWrong) {
  struct Case {
    Arguments arguments;
    std::string message;
  };
  // Some rows depend on the order of the checks. "--move --handle 1 2" is reported as lacking a
  // value, not as a bad handle "1", so the count is looked at first. "--move T --contains 1 2" has
  // one argument too many, but the misplaced selector is what the user hears about. Line breaks in
  // quoted arguments appear as visible symbols: "\n" becomes U+240A, "\r" U+240D and U+2028
  // becomes U+23CE. The split literal before "b" is needed because b is a hexadecimal digit and
  // would otherwise be read as part of the \x8A escape.
  const Case cases[] = {
      {{"--move"}, "--move needs a title, x and y"},
      {{"--move", "Notepad"}, "--move needs a title, x and y"},
      {{"--move", "Notepad", "100"}, "--move needs a title, x and y"},
      {{"--move", "Notepad", "100", "200", "300"}, "unexpected argument \"300\""},
      {{"--move", "", "1", "2"}, "the title is empty"},
      {{"--list", "extra"}, "unexpected argument \"extra\""},
      {{"--list", "--details", "extra"}, "unexpected argument \"extra\""},
      {{"--details"}, "unknown option \"--details\""},
      {{"--gather", "now"}, "unexpected argument \"now\""},
      // A selector without its value, x or y.
      {{"--move", "--contains"}, "--move --contains needs a text, x and y"},
      {{"--move", "--contains", "pad", "1"}, "--move --contains needs a text, x and y"},
      {{"--move", "--process", "notepad.exe"},
       "--move --process needs a program file name, x and y"},
      {{"--move", "--handle", "1", "2"}, "--move --handle needs a handle, x and y"},
      {{"--move", "--"}, "--move needs a title, x and y"},
      {{"--move", "--", "1", "2"}, "--move needs a title, x and y"},
      {{"--move", "--contains", "pad", "1", "2", "3"}, "unexpected argument \"3\""},
      // Empty values.
      {{"--move", "--contains", "", "1", "2"}, "the text is empty"},
      {{"--move", "--process", "", "1", "2"}, "the program file name is empty"},
      {{"--move", "--handle", "", "1", "2"}, "the handle is empty"},
      {{"--move", "--", "", "1", "2"}, "the title is empty"},
      // A selector in the wrong place.
      {{"--move", "T", "--contains", "1", "2"}, "--contains goes right after --move"},
      {{"--move", "T", "1", "--handle"}, "--handle goes right after --move"},
      {{"--move", "--process", "a.exe", "--process", "b.exe"}, "--process goes right after --move"},
      {{"--contains", "T", "1", "2"}, "unknown option \"--contains\""},
      // Handles as --list --details writes them, and nothing else.
      {{"--move", "--handle", "1A2B", "1", "2"},
       "\"1A2B\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", "0x", "1", "2"},
       "\"0x\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", "0x0", "1", "2"},
       "\"0x0\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", "0x1G", "1", "2"},
       "\"0x1G\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", "-0x1", "1", "2"},
       "\"-0x1\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", " 0x1", "1", "2"},
       "\" 0x1\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", "0x10000000000000000", "1", "2"},
       "\"0x10000000000000000\" is not a window handle (0x and hexadecimal digits)"},
      {{"--move", "--handle", "$1A", "1", "2"},
       "\"$1A\" is not a window handle (0x and hexadecimal digits)"},
      // --restore and --wait.
      {{"--restore"}, "--restore needs a file (- for standard input)"},
      {{"--restore", "--wait", "5"}, "--restore needs a file (- for standard input)"},
      {{"--restore", ""}, "the file name is empty"},
      {{"--restore", "a.txt", "b.txt"}, "unexpected argument \"b.txt\""},
      {{"--restore", "a.txt", "--wait", "5"}, "--wait goes right after --restore"},
      {{"--move", "T", "--wait", "5", "1"}, "--wait goes right after --move"},
      {{"--move", "--wait"}, "--wait needs a number of seconds"},
      {{"--restore", "--wait"}, "--wait needs a number of seconds"},
      {{"--wait", "5", "--restore", "a.txt"}, "unknown option \"--wait\""},
      {{"--list", "--wait", "5"}, "unexpected argument \"--wait\""},
      {{"--restore", "--wait", "--wait", "5", "a.txt"},
       "--wait takes a number of seconds from 0 to 86400, not \"--wait\""},
      {{"--move", "--contains", "T", "--wait", "5"}, "--wait goes right after --move"},
      {{"--gather", "--wait", "5"}, "unexpected argument \"--wait\""},
      // --keep.
      {{"--keep", ""}, "the folder name is empty"},
      {{"--keep", "a", "b"}, "unexpected argument \"b\""},
      {{"--keep", "--stop", "a"}, "unexpected argument \"a\""},
      {{"--keep", "a", "--stop"}, "unexpected argument \"--stop\""},
      {{"--keep", "--wait", "5"}, "unknown option \"--wait\" after --keep"},
      {{"--stop"}, "unknown option \"--stop\""},
      {{"--help", "--list"}, "unexpected argument \"--list\""},
      {{"--version", "--help"}, "unexpected argument \"--help\""},
      {{"--lst"}, "unknown option \"--lst\""},
      {{"--MOVE", "T", "1", "2"}, "unknown option \"--MOVE\""},
      {{"/list"}, "unknown option \"/list\""},
      {{"Notepad", "1", "2"}, "unexpected argument \"Notepad\""},
      // The message is one line, whatever the argument it quotes holds.
      {{"--list", "a\nb"},
       "unexpected argument \"a\xE2\x90\x8A"
       "b\""},
      {{"--\xE2\x80\xA8"}, "unknown option \"--\xE2\x8F\x8E\""},
      {{"--move", "--handle", "0x1\r", "1", "2"},
       "\"0x1\xE2\x90\x8D\" is not a window handle (0x and hexadecimal digits)"},
      {{"--restore", "--wait", "1\n", "a.txt"},
       "--wait takes a number of seconds from 0 to 86400, not \"1\xE2\x90\x8A\""},
      {{}, "no command"},
  };
  for (const Case& c : cases) {
    // The arguments themselves label the row, and PrintToString escapes control characters, so
    // rows that hold line breaks stay readable in the output.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Command command = ReadCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(command));
    EXPECT_EQ(std::get<UsageError>(command).message, c.message);
  }
  // Seconds that are not a whole or decimal number from 0 to 86400.
  for (const char* seconds : {"", "-1", "+1", "1.", ".5", "1,5", "1e3", "0x10", " 1", "1 ", "ten",
                              "86400.001", "86401", "99999999999999999999", "1.2.3", "\xD9\xA1"}) {
    SCOPED_TRACE(seconds);
    // The same text goes through --move and --restore, because both must apply the same rule and
    // give the same message. The arguments after the seconds are valid, so the seconds are the one
    // thing left to complain about.
    for (const Arguments& arguments : {Arguments{"--move", "--wait", seconds, "T", "1", "2"},
                                       Arguments{"--restore", "--wait", seconds, "a.txt"}}) {
      const Command command = ReadCommandLine(arguments);
      ASSERT_TRUE(std::holds_alternative<UsageError>(command));
      // The text can be pasted into the expected message unchanged because none of these values
      // holds a control character or line break. An empty value shows up as a pair of quotes.
      EXPECT_EQ(
          std::get<UsageError>(command).message,
          "--wait takes a number of seconds from 0 to 86400, not \"" + std::string(seconds) + "\"");
    }
  }
}

}  // namespace
}  // namespace pellmora::core
