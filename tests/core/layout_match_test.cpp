/*
 * Checks how saved lines are paired with the windows now shown. Each case gives MatchSavedWindows
 * some lines, the fixed desktop kShown and UpperCase as the way to compare program names, and
 * expects one entry per line: an index into kShown, or nothing. The desktop has twins, a nameless
 * program and a shared title, so that the order of the rules shows in the indexes.
 */
#include "core/layout_match.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace pellmora::core {
namespace {

// Handed to MatchSavedWindows as its case mapping. It serves for program names; titles are
// compared as they stand, as the case with "untitled - notepad" shows.
std::string UpperCase(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    // toupper is defined for unsigned char values and EOF, so a negative char must be converted
    // first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

// Sets just the three details that the cases vary; the frame, the state and the line number stay
// as SavedWindow leaves them.
SavedWindow Line(WindowHandleValue handle, std::string program, std::string title) {
  SavedWindow line;
  line.details.handle = handle;
  line.details.program = std::move(program);
  line.details.title = std::move(title);
  return line;
}

// The desktop every case is matched against, in the list's order.
const std::vector<ShownWindow> kShown = {
    {0x10, "notepad.exe", "Untitled - Notepad"},   // 0
    {0x20, "Notepad.exe", "notes.txt - Notepad"},  // 1
    {0x30, "calc.exe", "Calculator"},              // 2
    {0x40, "notepad.exe", "Untitled - Notepad"},   // 3: the twin of 0
    {0x50, "", "Untitled - Notepad"},              // 4: a program the system would not name
    {0x60, "wordpad.exe", "Untitled - Notepad"},   // 5: another program, the same title
};

// Matching takes two passes. First a line claims the window with its handle if the programs agree,
// or, when the line names no program, if the titles agree. Then each line still without a window
// takes the first unclaimed one with its title and program, where an empty program in the line
// fits any. No window is given out twice.
TEST(MatchSavedWindows, TakesEachWindowOnceByHandleAndProgramElseByProgramAndTitle) {
  using Matches = std::vector<std::optional<std::size_t>>;
  struct Case {
    const char* what;
    std::vector<SavedWindow> saved;
    Matches expected;
  };
  const Case cases[] = {
      {"the handle, its program in another case", {Line(0x20, "NOTEPAD.EXE", "an old title")}, {1}},
      {"a handle reused by another program: by program and title",
       {Line(0x30, "notepad.exe", "Untitled - Notepad")},
       {0}},
      {"a handle reused by another program, no such title",
       {Line(0x30, "notepad.exe", "Calculator")},
       {std::nullopt}},
      {"a handle gone: the first of that program with the title",
       {Line(0x99, "notepad.exe", "notes.txt - Notepad")},
       {1}},
      {"a title in another case is another title",
       {Line(0x99, "notepad.exe", "untitled - notepad")},
       {std::nullopt}},
      {"equal lines take equal windows, one each, in the list's order",
       {Line(0x99, "notepad.exe", "Untitled - Notepad"),
        Line(0x98, "notepad.exe", "Untitled - Notepad"),
        Line(0x97, "notepad.exe", "Untitled - Notepad")},
       {0, 3, std::nullopt}},
      {"a window taken by its handle is not taken again by title",
       {Line(0x10, "notepad.exe", "Untitled - Notepad"),
        Line(0x99, "notepad.exe", "Untitled - Notepad")},
       {0, 3}},
      {"every handle before any title: a gone handle's line leaves a later line's window",
       {Line(0x99, "notepad.exe", "Untitled - Notepad"),
        Line(0x10, "notepad.exe", "Untitled - Notepad")},
       {3, 0}},
      {"every handle before any title, the later line's window the only one with the title",
       {Line(0x99, "notepad.exe", "notes.txt - Notepad"),
        Line(0x20, "notepad.exe", "notes.txt - Notepad")},
       {std::nullopt, 1}},
      {"two same-titled windows, one opened again: each line its own",
       {Line(0x98, "notepad.exe", "Untitled - Notepad"),
        Line(0x40, "notepad.exe", "Untitled - Notepad")},
       {0, 3}},
      {"a handle named twice: the first line takes it, the second goes by title",
       {Line(0x40, "notepad.exe", "Untitled - Notepad"),
        Line(0x40, "notepad.exe", "Untitled - Notepad")},
       {3, 0}},
      {"an empty program: the handle with the same title", {Line(0x30, "", "Calculator")}, {2}},
      {"an empty program: a handle with another title is a reused one",
       {Line(0x30, "", "something else")},
       {std::nullopt}},
      {"an empty program: a reused handle's title goes by title",
       {Line(0x30, "", "notes.txt - Notepad")},
       {1}},
      {"by title, past every window of that title taken by its handle before",
       {Line(0x10, "notepad.exe", "Untitled - Notepad"),
        Line(0x40, "notepad.exe", "Untitled - Notepad"), Line(0x99, "", "Untitled - Notepad")},
       {0, 3, 4}},
      {"an empty program matches any, by title in the list's order",
       {Line(0x99, "", "Untitled - Notepad"), Line(0x98, "", "Untitled - Notepad"),
        Line(0x97, "", "Untitled - Notepad"), Line(0x96, "", "Untitled - Notepad")},
       {0, 3, 4, 5}},
      {"a window whose program is not known is not that of a named program",
       {Line(0x50, "notepad.exe", "Untitled - Notepad"),
        Line(0x98, "notepad.exe", "Untitled - Notepad"),
        Line(0x97, "notepad.exe", "Untitled - Notepad")},
       {0, 3, std::nullopt}},
      {"the program named in the line, not any other with the title",
       {Line(0x99, "WordPad.exe", "Untitled - Notepad")},
       {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MatchSavedWindows(c.saved, kShown, UpperCase), c.expected);
  }
  // No saved lines give an empty result, however many windows are shown.
  EXPECT_TRUE(MatchSavedWindows({}, kShown, UpperCase).empty());
  // With no windows shown, a line still gets its entry, an empty one, so the result stays as long
  // as the list of lines.
  EXPECT_EQ(MatchSavedWindows(std::vector{Line(0x10, "", "x")}, {}, UpperCase),
            Matches{std::nullopt});
}

}  // namespace
}  // namespace pellmora::core
