/*
 * Checks the reader of layout text by itself, before kinds or handlers mean anything. One test
 * parses a text with comments, blank lines, quotes and mixed line ends and compares the rows field
 * by field; the other gives one malformed text per case and looks for the message of the
 * LayoutError. Name, parent and bounds become fields of a row, while the other keys stay as pairs
 * of strings in written order.
 */
#include "core/layout_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pellmora::core {
namespace {

using namespace std::string_literals;

TEST(LayoutTable, ReadsRowsInOrderWithEveryKey) {
  const LayoutTable table = ParseLayout(
      "# comment line\n"
      "form Main left=590 top=404 width=716 height=393 text=\"Title - \\\"quoted\\\"\" "
      "OnCreate=MainCreate\r\n"
      "\n"
      "  listbox List parent=Main left=9 top=23 width=416 height=327 taborder=0 "
      "anchors=left,top,bottom   # trailing comment\n"
      "groupbox Group parent=Main left=-4 top=23 width=263 height=201 text=\"Move to\"\n"
      "button Go parent=Group left=18 top=128 width=153 height=25 taborder=2 text=\"Go\" "
      "OnClick=GoClick\n");

  using Properties = std::vector<std::pair<std::string, std::string>>;
  // The rows are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(table.rows.size(), 4u);
  const LayoutRow& form = table.rows[0];
  EXPECT_EQ(form.kind, "form");
  EXPECT_EQ(form.name, "Main");
  EXPECT_EQ(form.parent, "");
  EXPECT_EQ(form.bounds, (Bounds{590, 404, 716, 393}));
  // The surrounding quotes are gone and each \" has become a plain quote. The order is that of the
  // text, and the bounds are not repeated among the properties.
  EXPECT_EQ(form.properties,
            (Properties{{"text", "Title - \"quoted\""}, {"OnCreate", "MainCreate"}}));
  EXPECT_EQ(form.line, 2);
  EXPECT_EQ(form.Where(), "line 2 (Main)");

  const LayoutRow& list = table.rows[1];
  EXPECT_EQ(list.kind, "listbox");
  EXPECT_EQ(list.parent, "Main");
  // Values stay unparsed text, even the number, and the anchors are not split. The comment after
  // them is cut off.
  EXPECT_EQ(list.properties, (Properties{{"taborder", "0"}, {"anchors", "left,top,bottom"}}));
  EXPECT_EQ(list.line, 4);

  const LayoutRow& group = table.rows[2];
  // A position may be negative; a size may not, as the fault test shows.
  EXPECT_EQ(group.bounds.left, -4);
  EXPECT_EQ(group.properties, (Properties{{"text", "Move to"}}));

  const LayoutRow& button = table.rows[3];
  EXPECT_EQ(button.parent, "Group");
  EXPECT_EQ(button.properties,
            (Properties{{"taborder", "2"}, {"text", "Go"}, {"OnClick", "GoClick"}}));
}

// Whatever the kinds and keys mean is for the forms that are built from the table: the reader
// takes any, and checks only what every row has.
TEST(LayoutTable, FaultsNameTheLineAndTheControl) {
  const std::string form = "form Main left=0 top=0 width=10 height=10\n";
  struct Case {
    std::string text;
    std::string message;
  };
  // A key without a value counts as given but empty, hence "bad number for left: ''", whereas a
  // key left out is "missing". The row with a NUL is a string literal with the s suffix, which
  // keeps the characters after the NUL; as a plain literal it would end there. Faults found before
  // a name is known give the line alone, and a text without rows has no line to give.
  const Case cases[] = {
      {form + "button B parent=Main left=1x top=0 width=1 height=1",
       "line 2 (B): bad number for left: '1x'"},
      {form + "button B parent=Main left= top=0 width=1 height=1",
       "line 2 (B): bad number for left: ''"},
      {form + "button B parent=Main left=0 top=0 width=-1 height=1",
       "line 2 (B): width must not be negative"},
      {form + "button B parent=Main left=0 top=0 width=99999999999 height=1",
       "line 2 (B): bad number for width"},
      {form + "button B parent=Main left=0 top=0 height=1", "line 2 (B): missing key 'width'"},
      {form + "button B parent=Main left=0 left=1 top=0 width=1 height=1",
       "line 2 (B): key 'left' given twice"},
      {form + "button B parent=Main left=0 top=0 width=1 height=1 text=\"open",
       "line 2 (B): unterminated quoted text"},
      {form + "button B parent=Nowhere left=0 top=0 width=1 height=1",
       "line 2 (B): parent 'Nowhere' is not an earlier row"},
      {form + "button Main parent=Main left=0 top=0 width=1 height=1",
       "line 2 (Main): the name is used twice"},
      {form + "button parent=Main left=0 top=0 width=1 height=1",
       "line 2: the kind must be followed by the control's name"},
      {"form Main parent=Main left=0 top=0 width=1 height=1",
       "line 1 (Main): the first row, the form, has no parent"},
      {form + "button B left=0 top=0 width=1 height=1",
       "line 2 (B): parent '' is not an earlier row"},
      {form + "button B\0 parent=Main left=0 top=0 width=1 height=1"s,
       "line 2: holds a NUL character"},
      {"# nothing but a comment\n", "the layout has no rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseLayout(c.text);
      // A text that parses is a failure of its case, but the loop goes on to the next one.
      ADD_FAILURE() << "accepted";
    } catch (const LayoutError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace pellmora::core
