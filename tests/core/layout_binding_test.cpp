/*
 * Feeds small layout texts through ParseLayout and BindLayout against one fixed declaration and
 * checks what comes out. The constants at the top play the part of a component layer and a form:
 * kinds with their permissions, declared controls and handler names. One test compares each field
 * of a good layout's bound rows. The other appends one bad row at a time to a valid start and
 * looks for the LayoutError's text.
 */
#include "core/layout_binding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellmora::core {
namespace {

// Kinds as a component layer describes them.
constexpr std::string_view kFormEvents[] = {"OnCreate"};
constexpr std::string_view kButtonEvents[] = {"OnClick"};
// keyword, takesFocus, holdsChildren, namesControl, events
constexpr KindTraits kForm{"form", false, true, false, kFormEvents};
// The flags decide the faults expected below: a kind that does not take focus refuses taborder,
// and one that does not hold children cannot be a parent. The empty last member means that the
// kind has no events.
constexpr KindTraits kListBox{"listbox", true, false, false, {}};
// The one kind here with namesControl set, which lets its rows carry focuscontrol. It takes no
// focus itself, so taborder on it is a fault.
constexpr KindTraits kLabel{"label", false, false, true, {}};
constexpr KindTraits kGroupBox{"groupbox", true, true, false, {}};
constexpr KindTraits kEdit{"edit", true, false, false, {}};
constexpr KindTraits kButton{"button", true, false, false, kButtonEvents};
constexpr const KindTraits* kKinds[] = {&kForm, &kListBox, &kLabel, &kGroupBox, &kEdit, &kButton};

// The form's controls, in the order it declares them (not the layout's).
const DeclaredControl kControls[] = {
    {"List", &kListBox},  {"First", &kButton}, {"Box", &kGroupBox},
    {"Second", &kButton}, {"Field", &kEdit},   {"Caption", &kLabel},
};
// An event may name just these handlers; "NoSuchHandler" is left out on purpose for the fault
// test.
constexpr std::string_view kHandlers[] = {"FormCreate", "FirstClick", "SecondClick"};
// Defined after the arrays it names, so that they are initialized first.
const FormDeclaration kDeclaration{
    .kind = &kForm, .kinds = kKinds, .controls = kControls, .handlers = kHandlers};

// The parsed table is a temporary that ends with this call, while the tests go on reading the
// result, so a BoundLayout must not point into it. A LayoutError from either step passes through
// to the caller.
BoundLayout Bind(std::string_view text) {
  return BindLayout(ParseLayout(text), kDeclaration);
}

// The layout's order differs from the declaration's: Caption is the fifth control row but control
// 5, Field the sixth but control 4. Caption's focuscontrol also names a row that comes after it,
// so binding must be able to resolve a name further down.
TEST(LayoutBinding, EveryRowComesOutWithWhatItsKindAllows) {
  const BoundLayout bound = Bind(
      "form TestForm left=200 top=150 width=400 height=300 text=\"Form test\" "
      "OnCreate=FormCreate\n"
      "listbox List parent=TestForm left=10 top=10 width=150 height=240 taborder=0 "
      "anchors=left,top,bottom\n"
      "button First parent=TestForm left=180 top=260 width=100 height=25 taborder=2 "
      "text=\"First\" OnClick=FirstClick\n"
      "groupbox Box parent=TestForm left=180 top=10 width=200 height=150 taborder=1\n"
      "button Second parent=Box left=10 top=70 width=100 height=25 OnClick=SecondClick\n"
      "label Caption parent=Box left=10 top=0 width=50 height=15 focuscontrol=Field\n"
      "edit Field parent=Box left=10 top=10 width=100 height=23 text=\"10\"\n");

  EXPECT_EQ(bound.form.name, "TestForm");
  EXPECT_EQ(bound.form.bounds, (Bounds{200, 150, 400, 300}));
  EXPECT_EQ(bound.form.text, "Form test");
  EXPECT_EQ(bound.form.events, (std::vector<BoundEvent>{{"OnCreate", "FormCreate"}}));

  // `control` is an index into kControls, whereas `labels` is an index into the bound rows:
  // Caption's 5 is Field's place there, though Field's own `control` is 4. An empty `parent`
  // stands for the form itself.
  struct Expected {
    std::string_view name;
    std::size_t control;
    const KindTraits* kind;
    std::optional<std::size_t> parent;
    Bounds bounds;
    std::string_view text;
    std::optional<int> tabOrder;
    unsigned anchors;
    std::optional<std::size_t> labels;
    std::vector<BoundEvent> events;
  };
  // Keys left out of a row must stay distinguishable from zeros: List says taborder=0 and gets 0,
  // Second says nothing and gets an empty optional. Rows without anchors get kDefaultAnchors.
  const Expected expected[] = {
      {"List",
       0,
       &kListBox,
       {},
       {10, 10, 150, 240},
       "",
       0,
       kAnchorLeft | kAnchorTop | kAnchorBottom,
       {},
       {}},
      {"First",
       1,
       &kButton,
       {},
       {180, 260, 100, 25},
       "First",
       2,
       kDefaultAnchors,
       {},
       {{"OnClick", "FirstClick"}}},
      {"Box", 2, &kGroupBox, {}, {180, 10, 200, 150}, "", 1, kDefaultAnchors, {}, {}},
      {"Second",
       3,
       &kButton,
       2,
       {10, 70, 100, 25},
       "",
       {},
       kDefaultAnchors,
       {},
       {{"OnClick", "SecondClick"}}},
      {"Caption", 5, &kLabel, 2, {10, 0, 50, 15}, "", {}, kDefaultAnchors, 5, {}},
      {"Field", 4, &kEdit, 2, {10, 10, 100, 23}, "10", {}, kDefaultAnchors, {}, {}},
  };
  // Stops the test on a wrong count, since the loop indexes both lists by the same i.
  ASSERT_EQ(bound.controls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const BoundControl& row = bound.controls[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(row.name, e.name);
    EXPECT_EQ(row.where, "line " + std::to_string(i + 2) + " (" + std::string(e.name) + ")");
    EXPECT_EQ(row.control, e.control);
    EXPECT_EQ(row.kind, e.kind);
    EXPECT_EQ(row.parent, e.parent);
    EXPECT_EQ(row.bounds, e.bounds);
    EXPECT_EQ(row.text, e.text);
    EXPECT_EQ(row.tabOrder, e.tabOrder);
    EXPECT_EQ(row.anchors, e.anchors);
    EXPECT_EQ(row.labels, e.labels);
    EXPECT_EQ(row.events, e.events);
  }
}

// Each layout holds one fault, and the message must name the line and the control where there is a
// row to name.
TEST(LayoutBinding, FaultsNameTheRow) {
  const std::string form =
      "form TestForm left=0 top=0 width=100 height=100 OnCreate=FormCreate\n"
      "listbox List parent=TestForm left=0 top=0 width=1 height=1\n"
      "button First parent=TestForm left=0 top=0 width=1 height=1 OnClick=FirstClick\n"
      "groupbox Box parent=TestForm left=0 top=0 width=1 height=1\n"
      "button Second parent=Box left=0 top=0 width=1 height=1\n"
      "edit Field parent=Box left=0 top=0 width=1 height=1\n";
  struct Case {
    std::string layout;
    std::string message;
  };
  // The faulty row is mostly called Caption, so that the missing control does not become a second
  // fault. Field does take the focus, but its parent is Box while Caption's is TestForm, so it is
  // not beside it. The layout with NoSuchHandler has no control rows at all, so the form's events
  // must be checked before missing controls are.
  const Case cases[] = {
      {form + "dial Caption parent=TestForm left=0 top=0 width=1 height=1",
       "line 7 (Caption): unknown kind 'dial'"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1 font=big",
       "line 7 (Caption): unknown key 'font'"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1.5",
       "line 7 (Caption): bad number for height"},
      {form + "button Caption parent=TestForm left=0 top=0 width=1 height=1",
       "line 7 (Caption): the control is a label, not a button"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1\n"
              "label Extra parent=TestForm left=0 top=0 width=1 height=1",
       "line 8 (Extra): the form has no control of that name"},
      {form, "no row for the control Caption"},
      {"form TestForm left=0 top=0 width=100 height=100 OnCreate=NoSuchHandler\n",
       "line 1 (TestForm): unknown handler 'NoSuchHandler' for OnCreate"},
      {form + "label Caption parent=First left=0 top=0 width=1 height=1",
       "line 7 (Caption): parent 'First' cannot hold controls"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1 taborder=1",
       "line 7 (Caption): a label has no tab order"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1 OnClick=FirstClick",
       "line 7 (Caption): a label has no event OnClick"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1 anchors=left,middle",
       "line 7 (Caption): unknown anchor 'middle'"},
      {form + "label Caption parent=TestForm left=0 top=0 width=1 height=1 focuscontrol=Field",
       "line 7 (Caption): focuscontrol 'Field' is not a control that takes the focus beside it"},
      {form + "form Caption parent=TestForm left=0 top=0 width=1 height=1",
       "line 7 (Caption): only the first row may be a form"},
      {"button TestForm left=0 top=0 width=1 height=1",
       "line 1 (TestForm): the first row must be the form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    try {
      Bind(c.layout);
      // Reached when no exception came. It records a failure without leaving the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "bound";
    } catch (const LayoutError& error) {
      // Searches for a part of the text, so a case may leave out the end of a message, such as the
      // value after "bad number for height".
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace pellmora::core
