/*
 * Builds a form from a text layout and checks it against the live Win32 windows: its size, focus,
 * clicks, resizing, destruction and refusal of bad layouts. FormTest gives each of its tests a
 * newly created, still hidden form; tests that depend on focus or keys first show it and bring it
 * to the front. Click handlers only count, so a test proves a press by a counter that rose and a
 * suppressed one by a counter that did not. The shutdown and fault tests build their own forms,
 * because they decide how the form dies or whether it gets built.
 */
#include "forms/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/scaling.h"
#include "forms/application.h"
#include "forms/errors.h"
#include "rects.h"
#include "test_windows.h"

namespace pellmora::forms {
namespace {

using pellmora::testing::BringToFront;
using pellmora::testing::FrameOf;
using pellmora::testing::Height;
using pellmora::testing::PressKey;
using pellmora::testing::PressKeyDown;
using pellmora::testing::PressKeyUp;
using pellmora::testing::PumpUntil;
using pellmora::testing::SameRect;
using pellmora::testing::Width;

// Tab order differs from creation order on purpose, inside the group box too.
constexpr char kLayout[] =
    "form TestForm left=200 top=150 width=400 height=300 text=\"Form test\" OnCreate=FormCreate\n"
    "listbox List parent=TestForm left=10 top=10 width=150 height=240 taborder=0 "
    "anchors=left,top,bottom\n"
    "button First parent=TestForm left=180 top=260 width=100 height=25 taborder=2 text=\"First\" "
    "OnClick=FirstClick\n"
    "groupbox Box parent=TestForm left=180 top=10 width=200 height=150 taborder=1 text=\"Box\"\n"
    "button Second parent=Box left=10 top=70 width=100 height=25 taborder=1 text=\"Second\" "
    "OnClick=SecondClick\n"
    "edit Field parent=Box left=10 top=10 width=100 height=23 taborder=0 text=\"10\"\n"
    "label Caption parent=TestForm left=10 top=260 width=50 height=15 text=\"Caption\"\n";

// The names given to the two macros are the ones kLayout uses for its rows and OnCreate/OnClick
// values. A control declared here without a row makes creation fail, which the fault test relies
// on. The class name is a parameter so that a test can search for its own window class and
// recognise the name in an error message.
class TTestForm : public Form {
 public:
  explicit TTestForm(std::wstring className = L"TTestForm") : Form(std::move(className)) {
    PELLMORA_HANDLER(FormCreate);
    PELLMORA_HANDLER(FirstClick);
    PELLMORA_HANDLER(SecondClick);
  }

  PELLMORA_CONTROL(ListBox, List);
  PELLMORA_CONTROL(Button, First);
  PELLMORA_CONTROL(GroupBox, Box);
  PELLMORA_CONTROL(Button, Second);
  PELLMORA_CONTROL(Edit, Field);
  PELLMORA_CONTROL(Label, Caption);

  void FormCreate(Component& sender) {
    EXPECT_EQ(&sender, this);
    visibleAtCreate = IsWindowVisible(Handle()) != FALSE;
    // Recorded here because the width changes once the handler has returned: this is the only
    // moment when the unscaled 150 can be seen.
    listWidthAtCreate = Width(List.BoundsInParent());
    ++creates;
  }
  void FirstClick(Component& sender) {
    EXPECT_EQ(&sender, &First);
    ++firstClicks;
  }
  void SecondClick(Component& sender) {
    EXPECT_EQ(&sender, &Second);
    ++secondClicks;
  }

  int creates = 0;
  int firstClicks = 0;
  int secondClicks = 0;
  // Starts true, the opposite of what the test expects, so a handler that never ran cannot pass
  // for a hidden form.
  bool visibleAtCreate = true;
  LONG listWidthAtCreate = 0;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scaling has to be chosen before creation, since CreateFromLayout returns with the controls
    // already scaled. The ppi is read afterwards, from the form that now exists, and Scale() turns
    // design sizes into expected pixels with it.
    form_.SetScaled(true);
    form_.CreateFromLayout(kLayout);
    ppi_ = form_.Ppi();
  }
  int Scale(int design) const { return core::ScaleToPpi(design, ppi_); }

  TTestForm form_;
  int ppi_ = 96;
};

TEST_F(FormTest, OnCreateRunsHiddenAndBeforeTheLayoutIsScaled) {
  EXPECT_EQ(form_.creates, 1);
  EXPECT_FALSE(form_.visibleAtCreate);
  EXPECT_EQ(form_.listWidthAtCreate, 150);
  EXPECT_EQ(Width(form_.List.BoundsInParent()), Scale(150));

  // The layout's width and height describe the client area and are scaled, whereas left and top
  // place the outer frame and stay 200 and 150 at any ppi.
  RECT client{};
  GetClientRect(form_.Handle(), &client);
  EXPECT_EQ(Width(client), Scale(400));
  EXPECT_EQ(Height(client), Scale(300));
  const RECT outer = FrameOf(form_.Handle());
  EXPECT_EQ(outer.left, 200);
  EXPECT_EQ(outer.top, 150);
  // A row's parent is the real Win32 parent, so Field's coordinates count from the group box and
  // not from the form.
  EXPECT_EQ(GetParent(form_.Field.Handle()), form_.Box.Handle());
  EXPECT_EQ(form_.Field.Text(), L"10");
}

TEST_F(FormTest, TabFollowsTheTabOrderIntoTheGroupAndBack) {
  form_.Show();
  ASSERT_TRUE(BringToFront(form_.Handle()));
  EXPECT_EQ(GetFocus(), form_.List.Handle()) << "the first tab stop has the focus at first show";

  // List has taborder 0, then Box (1) is entered and yields Field (0) and Second (1), then comes
  // First (2), and the next Tab wraps to List. Creation order would have put First before Box and
  // Second before Field.
  const HWND forward[] = {form_.Field.Handle(), form_.Second.Handle(), form_.First.Handle(),
                          form_.List.Handle()};
  for (HWND expected : forward) {
    PressKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == expected; }));
  }
  // The forward pass ended on List, so the first Shift+Tab has to wrap back to First.
  const HWND backward[] = {form_.First.Handle(), form_.Second.Handle(), form_.Field.Handle(),
                           form_.List.Handle()};
  for (HWND expected : backward) {
    PressKey(VK_TAB, /*withShift=*/true);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == expected; }));
  }
  EXPECT_EQ(form_.firstClicks + form_.secondClicks, 0);
}

TEST_F(FormTest, SpaceAndTheReleaseOfEnterPressAFocusedButtonOnly) {
  form_.Show();
  ASSERT_TRUE(BringToFront(form_.Handle()));

  // In the list and the edit, Enter and Esc press nothing.
  for (HWND target : {form_.List.Handle(), form_.Field.Handle()}) {
    SetFocus(target);
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
  }
  EXPECT_EQ(form_.firstClicks + form_.secondClicks, 0);
  // Esc must not close the form either, so its window is checked as well as the counters.
  EXPECT_TRUE(IsWindow(form_.Handle()));

  SetFocus(form_.First.Handle());
  PressKey(VK_SPACE);
  EXPECT_TRUE(PumpUntil([&] { return form_.firstClicks == 1; }));

  SetFocus(form_.Second.Handle());
  // Down and up are sent apart so that the counter can be read between them.
  PressKeyDown(VK_RETURN);
  EXPECT_EQ(form_.secondClicks, 0) << "Enter presses on its release";
  PressKeyUp(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return form_.secondClicks == 1; }));

  // Second still has the focus here, so this shows that Esc does not press even a focused button.
  PressKey(VK_ESCAPE);
  EXPECT_EQ(form_.firstClicks, 1);
  EXPECT_EQ(form_.secondClicks, 1);

  // An Enter that went down elsewhere (in a message box that it closed, say) and comes up on a
  // button presses nothing.
  SetFocus(form_.List.Handle());
  PressKeyDown(VK_RETURN);
  SetFocus(form_.First.Handle());
  PressKeyUp(VK_RETURN);
  // The 1 is left from the Space press above; a stray release would make it 2.
  EXPECT_EQ(form_.firstClicks, 1);
}

TEST_F(FormTest, FocusReturnsToItsControlWhenTheFormIsActivatedAgain) {
  form_.Show();
  pellmora::testing::TestWindow other({.ansiTitle = "Form test: other window"});
  struct Case {
    const char* what;
    bool disabledMeanwhile;  // while the other window is active
    HWND expected;
  };
  const Case cases[] = {
      {"the field", false, form_.Field.Handle()},
      {"the first tab stop, the field being disabled", true, form_.List.Handle()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with the field enabled whatever the case before it did, because a disabled
    // window cannot take the focus that SetFocus gives below.
    EnableWindow(form_.Field.Handle(), TRUE);
    ASSERT_TRUE(BringToFront(form_.Handle()));
    SetFocus(form_.Field.Handle());
    ASSERT_TRUE(BringToFront(other.Handle()));
    // Disabling happens while the other window is active, so the form comes back to a control that
    // can no longer take the focus and has to fall back to List, the first in tab order.
    if (c.disabledMeanwhile) {
      EnableWindow(form_.Field.Handle(), FALSE);
    }
    ASSERT_TRUE(BringToFront(form_.Handle()));
    EXPECT_EQ(GetFocus(), c.expected);
  }
}

TEST_F(FormTest, ResizingMovesOnlyTheEdgesAControlIsAnchoredTo) {
  const RECT list = form_.List.BoundsInParent();
  const RECT box = form_.Box.BoundsInParent();
  const RECT first = form_.First.BoundsInParent();
  const RECT field = form_.Field.BoundsInParent();
  const RECT outer = FrameOf(form_.Handle());

  // The growth is in real pixels, so the expected shifts are not passed through Scale(). List is
  // anchored left, top and bottom: the 120 extra rows move its bottom edge, while the 50 extra
  // columns leave its right edge alone.
  SetWindowPos(form_.Handle(), nullptr, 0, 0, Width(outer) + 50, Height(outer) + 120,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  const RECT grown = form_.List.BoundsInParent();
  EXPECT_EQ(grown.left, list.left);
  EXPECT_EQ(grown.top, list.top);
  EXPECT_EQ(grown.right, list.right);
  EXPECT_EQ(grown.bottom, list.bottom + 120);
  const std::pair<const Control*, RECT> unmoved[] = {
      {&form_.Box, box}, {&form_.First, first}, {&form_.Field, field}};
  for (const auto& [control, before] : unmoved) {
    EXPECT_TRUE(SameRect(control->BoundsInParent(), before)) << control->Name();
  }

  // Sizes are again taken from the original frame, so the form shrinks by 150 from its grown
  // height and ends 30 below the start. Comparing with the first bounds shows that nothing drifts
  // over several resizes.
  SetWindowPos(form_.Handle(), nullptr, 0, 0, Width(outer), Height(outer) - 30,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form_.List.BoundsInParent().bottom, list.bottom - 30);
}

TEST_F(FormTest, ADisabledFormRunsNoCommand) {
  // A modal box of the form disables it; a press posted from outside still reaches the button.
  EnableWindow(form_.Handle(), FALSE);
  form_.First.Click();
  PostMessageW(form_.Second.Handle(), BM_CLICK, 0, 0);
  // The posted BM_CLICK only sits in the queue until it is pumped; without this the zero below
  // would prove nothing about Second.
  pellmora::testing::PumpPending();
  EXPECT_EQ(form_.firstClicks + form_.secondClicks, 0);

  EnableWindow(form_.Handle(), TRUE);
  // The same call now counts, so the zero above came from the disabled form and not from a button
  // that is not wired.
  form_.First.Click();
  EXPECT_EQ(form_.firstClicks, 1);
}

// Notes, in a place that outlives it, whether its window still existed when its own destructor
// began: that is when its members start to go.
class TDestroyedForm : public TTestForm {
 public:
  explicit TDestroyedForm(bool& windowAtDestruction)
      : TTestForm(L"TDestroyedForm"), windowAtDestruction_(windowAtDestruction) {}
  // A destructor's body runs before the members and bases are destroyed, so the controls declared
  // in TTestForm are still whole here. The referenced bool must outlive the form.
  ~TDestroyedForm() override { windowAtDestruction_ = Handle() && IsWindow(Handle()); }

 private:
  bool& windowAtDestruction_;
};

// The form is active with the focus in a control, so that destroying its window sends the
// form deactivation and focus messages that read its controls.
HWND CreateActiveForm(TDestroyedForm& form) {
  // Makes the quit message a witness: it is posted only if the form itself handled the destruction
  // of its window.
  form.SetQuitOnDestroy(true);
  form.SetScaled(true);
  form.CreateFromLayout(kLayout);
  form.Show();
  EXPECT_TRUE(BringToFront(form.Handle()));
  SetFocus(form.Field.Handle());
  return form.Handle();
}

// Removes the message as well as reporting it, so that a quit left in this thread's queue cannot
// reach a later test.
bool TakeQuitMessage() {
  MSG quit{};
  return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(FormShutdown, TheOwnerDestroysTheWindowWhileTheWholeFormIsAlive) {
  // Starts as the opposite of the expected value, so the test fails if the destructor never ran.
  bool windowAtDestruction = true;
  FormPtr<TDestroyedForm> form(new TDestroyedForm(windowAtDestruction));
  const HWND window = CreateActiveForm(*form);
  form.reset();
  EXPECT_FALSE(windowAtDestruction) << "the window was gone before the form's members";
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(TakeQuitMessage()) << "the form itself saw its window go";
}

TEST(FormShutdown, NoMessageReachesTheFormOnceItsDestructionHasBegun) {
  bool windowAtDestruction = false;
  HWND window = nullptr;
  {
    TDestroyedForm form(windowAtDestruction);  // not through its owner: the last guard
    window = CreateActiveForm(form);
  }
  // Here the window outlives the start of the destructor, so it is destroyed while the form is
  // being taken apart. It must still go, but the missing quit message shows that the
  // half-destroyed form was not called.
  EXPECT_TRUE(windowAtDestruction);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(TakeQuitMessage()) << "the window's destruction was not handed to the form";
}

// Every fault binding can find has its case in the core's binding tests; here a fault of the
// table and one of the binding show what the form makes of them.
TEST(FormFaults, AMalformedLayoutNamesTheRowAndLeavesNoWindow) {
  // kLayout with its last row, the label, given as `caption`.
  const auto withCaption = [](std::string_view caption) {
    std::string layout(kLayout);
    layout.erase(layout.rfind("label Caption"));
    return layout + std::string(caption);
  };
  struct Case {
    std::string layout;
    std::string message;
  };
  const Case cases[] = {
      {withCaption("dial Caption parent=TestForm left=0 top=0 width=1 height=1"),
       "Layout of TFaultyForm, line 7 (Caption): unknown kind 'dial'"},
      {withCaption("label Caption parent=TestForm left=0 top=0 width=1 height=1.5"),
       "Layout of TFaultyForm, line 7 (Caption): bad number for height"},
      {withCaption(""), "Layout of TFaultyForm, no row for the control Caption"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TTestForm faulty(L"TFaultyForm");
    try {
      faulty.CreateFromLayout(c.layout);
      ADD_FAILURE() << "built";
    } catch (const FormError& error) {
      // Only a part of the message is compared, so text around it may change without breaking the
      // test.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    EXPECT_EQ(faulty.Handle(), nullptr);
    EXPECT_EQ(FindWindowW(L"TFaultyForm", nullptr), nullptr);
    // Zero shows that the fault was raised before OnCreate could run on a partly built form.
    EXPECT_EQ(faulty.creates, 0);
  }
}

TEST(FormFaults, AMissingStoredLayoutFailsCreationAndResetsTheReference) {
  class TMissingForm : public Form {
   public:
    TMissingForm() : Form(L"TMissingForm") {}
  };
  FormPtr<TMissingForm> reference;
  try {
    Application::Instance().CreateForm(reference);
    ADD_FAILURE() << "built without a layout";
  } catch (const FormError& error) {
    EXPECT_STREQ(error.what(), "Form resource TMissingForm not found");
  }
  EXPECT_EQ(reference, nullptr);
  // A form that failed to build must not be left registered as the application's main form.
  EXPECT_EQ(Application::Instance().MainForm(), nullptr);
  EXPECT_EQ(FindWindowW(L"TMissingForm", nullptr), nullptr);
}

}  // namespace
}  // namespace pellmora::forms
