#include "text/outcomes.h"

#include <gtest/gtest.h>

namespace {

// A command that moves several windows comes to the worst of its moves, in the table's order:
// did not move, then did not answer, then not there, then done; of two alike, the first.
TEST(Worse, OrdersTheOutcomesOfSeveralMovesAsTheTableSays) {
  struct Case {
    Outcome a;
    Outcome b;
    Outcome worse;
  };
  const Case cases[] = {
      {Outcome::kDone, Outcome::kGathered, Outcome::kDone},
      {Outcome::kPutBack, Outcome::kNotThere, Outcome::kNotThere},
      {Outcome::kNotThere, Outcome::kPosted, Outcome::kPosted},
      {Outcome::kPosted, Outcome::kNoWindowTitled, Outcome::kPosted},
      {Outcome::kDidNotMove, Outcome::kPosted, Outcome::kDidNotMove},
      {Outcome::kGone, Outcome::kDidNotMove, Outcome::kDidNotMove},
      {Outcome::kNoWindowTitled, Outcome::kNotThere, Outcome::kNoWindowTitled},
      {Outcome::kRefused, Outcome::kPosted, Outcome::kRefused},
      {Outcome::kDidNotMove, Outcome::kRefused, Outcome::kDidNotMove},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Worse(c.a, c.b), c.worse) << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
    EXPECT_EQ(ExitCodeOf(Worse(c.b, c.a)), ExitCodeOf(c.worse));
  }
}

// What --restore says of a line whose window is not there, and what it writes of one put back.
TEST(CommandLineTextOf, NamesTheProgramOfALineNotThereAndWritesAPutBackLineAsItIs) {
  Happened notThere = Happened::Of(Outcome::kNotThere, L"Untitled - Notepad");
  notThere.program = L"notepad.exe";
  EXPECT_EQ(CommandLineTextOf(notThere),
            L"No window of notepad.exe is titled \"Untitled - Notepad\"");
  EXPECT_EQ(ExitCodeOf(Outcome::kNotThere), 3);
  const Happened putBack = Happened::Of(Outcome::kPutBack, L"0x1\ta.exe\t1\t2\t3\t4\tnormal\tT");
  EXPECT_EQ(CommandLineTextOf(putBack), putBack.name);
  EXPECT_TRUE(IsResult(Outcome::kPutBack));
  EXPECT_EQ(ExitCodeOf(Outcome::kPutBack), 0);
}

// A move that Windows refused because the window's program runs with higher rights says so, on
// the window and the command line alike, and ends as a move that did not happen.
TEST(CommandLineTextOf, SaysThatAWindowOfAProgramWithHigherRightsCannotBeMoved) {
  const Happened refused = Happened::Of(Outcome::kRefused, L"Administrator: Command Prompt", 5, 6);
  const std::wstring said =
      L"The window titled \"Administrator: Command Prompt\" belongs to a program that runs with "
      L"higher rights than Pellmora; Windows does not let Pellmora move it.";
  EXPECT_EQ(CommandLineTextOf(refused), said);
  EXPECT_EQ(WindowTextOf(refused), said);
  EXPECT_EQ(ExitCodeOf(Outcome::kRefused), ExitCodeOf(Outcome::kDidNotMove));
  EXPECT_EQ(ExitCodeOf(Outcome::kRefused), 5);
  EXPECT_FALSE(IsResult(Outcome::kRefused));
}

}  // namespace
