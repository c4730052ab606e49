// Pellmora.exe as a user meets it: started as a program of its own, with windows of ours on the
// desktop to move, and used with the keyboard and the mouse only.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/text.h"
#include "message_box_checks.h"
#include "pellmora_process.h"
#include "pellmora_test.h"
#include "rects.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::WithProcessId;

using pellmora::e2e::Click;
using pellmora::e2e::Inspect;
using pellmora::e2e::Type;
using pellmora::e2e::WaitFor;
using pellmora::testing::FrameOf;
using pellmora::testing::Height;
using pellmora::testing::IsPlainMessageBox;
using pellmora::testing::PressKey;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::Width;

class UserSession : public pellmora::e2e::PellmoraTest {
 protected:
  // Two windows of ours, made before Pellmora starts so that its first list shows them: the
  // one the user moves, and one that must stay where it is. Both clear of Pellmora's window.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PellmoraTest::SetUp());
    targetTitle_ = WithProcessId("Pellmora e2e target");
    bystanderTitle_ = WithProcessId("Pellmora e2e bystander");
    target_.emplace(TestWindow::Options{
        .ansiTitle = targetTitle_, .left = 40, .top = 60, .width = 320, .height = 200});
    bystander_.emplace(TestWindow::Options{
        .ansiTitle = bystanderTitle_, .left = 40, .top = 320, .width = 280, .height = 180});
    targetStart_ = FrameOf(target_->Handle());
    bystanderStart_ = FrameOf(bystander_->Handle());

    ASSERT_NO_FATAL_FAILURE(StartPellmora());
    const auto& c = program_->Controls();
    ASSERT_TRUE(c.list && c.left && c.top && c.move && c.refresh)
        << "the list, both fields and both buttons are found from outside";
    ASSERT_TRUE(program_->BringToFront());
  }

  int EntryOf(const std::string& title) const {
    const std::vector<std::wstring> entries = program_->ListEntries();
    const auto found = std::ranges::find(entries, pellmora::forms::Utf8ToWide(title));
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  }

  // Selects the entry with `title` with the keyboard: into the list, Home, then Down.
  void SelectByKeyboard(const std::string& title) {
    const int index = EntryOf(title);
    ASSERT_NE(index, -1) << title << " is listed";
    ASSERT_TRUE(program_->TabTo(Controls().list));
    PressKey(VK_HOME);
    for (int i = 0; i < index; ++i) {
      PressKey(VK_DOWN);
    }
    EXPECT_TRUE(WaitFor([&] { return program_->SelectedEntry() == index; }))
        << "selected " << program_->SelectedEntry() << " instead of " << index;
  }

  // Tabs into `field`, which selects all it holds, and types `text` over it.
  void TypeInto(HWND field, const std::wstring& text) {
    ASSERT_NE(program_->Focus(), field) << "Tab selects the text only when it arrives";
    ASSERT_TRUE(program_->TabTo(field));
    const std::size_t length = program_->TextOf(field).size();
    EXPECT_TRUE(WaitFor([&] {
      return program_->Selection(field) == std::pair<int, int>(0, static_cast<int>(length));
    })) << "all of the field is selected";
    ASSERT_TRUE(Type(text)) << "typed without modifiers";
    EXPECT_TRUE(WaitFor([&] { return program_->TextOf(field) == text; }))
        << "the field shows \"" << pellmora::forms::WideToUtf8(program_->TextOf(field)) << "\"";
  }

  // After a press of "Move window" has had its effect: once its handler has returned, no
  // dialog is open or being made.
  bool NoDialogAfterwards() const {
    return program_->HandlesQueuedMessages() && program_->DialogWindowCount() == 0;
  }

  std::string targetTitle_;
  std::string bystanderTitle_;
  std::optional<TestWindow> target_;
  std::optional<TestWindow> bystander_;
  RECT targetStart_{};
  RECT bystanderStart_{};
};

TEST_F(UserSession, StartsInTheListAndTabCyclesThroughTheControls) {
  EXPECT_NE(EntryOf(targetTitle_), -1);
  EXPECT_NE(EntryOf(bystanderTitle_), -1);
  EXPECT_EQ(program_->SelectedEntry(), -1) << "nothing is selected at first";
  EXPECT_EQ(program_->TextOf(Controls().left), L"10");
  EXPECT_EQ(program_->TextOf(Controls().top), L"10");
  EXPECT_EQ(program_->Focus(), Controls().list) << "the list has the focus at first";

  const auto& c = Controls();
  const HWND cycle[] = {c.left, c.top, c.move, c.refresh, c.list};
  const char* names[] = {"x (left)", "y (top)", "Move window", "Refresh", "list"};
  for (std::size_t i = 0; i < std::size(cycle); ++i) {
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return program_->Focus() == cycle[i]; })) << "Tab to " << names[i];
  }
  // Shift is the one modifier these tests hold down (see Type): here, long after the window
  // became active and a round of key presses later, when no change of the active window can
  // reset it.
  for (int i = 3; i >= 0; --i) {
    PressKey(VK_TAB, /*withShift=*/true);
    EXPECT_TRUE(WaitFor([&] { return program_->Focus() == cycle[i]; }))
        << "Shift+Tab back to " << names[i];
  }
}

TEST_F(UserSession, MovesTheChosenWindowToTheTypedPositionKeepingItsSize) {
  SelectByKeyboard(targetTitle_);
  const int selected = program_->SelectedEntry();
  const std::vector<std::wstring> listed = program_->ListEntries();

  enum class Press { kMouseClick, kSpace, kEnter };
  struct Case {
    std::wstring x, y;
    Press press;
    const char* how;
  };
  const Case cases[] = {
      {L"-40", L"25", Press::kMouseClick, "clicked"},  // partly past the left edge
      {L"700", L"130", Press::kSpace, "Space"},
      {L"1200", L"60", Press::kEnter, "Enter"},
  };
  const LONG width = Width(targetStart_);
  const LONG height = Height(targetStart_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " at " + pellmora::forms::WideToUtf8(c.x + L", " + c.y));
    TypeInto(Controls().left, c.x);
    TypeInto(Controls().top, c.y);
    if (c.press == Press::kMouseClick) {
      ASSERT_TRUE(Click(Controls().move));
    } else {
      ASSERT_TRUE(program_->TabTo(Controls().move));
      PressKey(c.press == Press::kSpace ? VK_SPACE : VK_RETURN);
    }
    const int x = std::stoi(c.x);
    const int y = std::stoi(c.y);
    const RECT expected{x, y, x + width, y + height};
    EXPECT_TRUE(WaitFor([&] { return SameRect(FrameOf(target_->Handle()), expected); }))
        << "the target's frame is " << pellmora::testing::Where(target_->Handle());
    EXPECT_TRUE(NoDialogAfterwards()) << "nothing is shown when the move succeeds";
    EXPECT_TRUE(SameRect(FrameOf(bystander_->Handle()), bystanderStart_));
    EXPECT_EQ(program_->SelectedEntry(), selected) << "the selection stays";
    EXPECT_EQ(program_->ListEntries(), listed) << "the list is not read again";
  }
}

TEST_F(UserSession, TellsWhatIsMissingInOneMessageBoxAndMovesNothing) {
  // How the user puts the message away: a click on OK, or a key for the focused OK button.
  enum class Dismiss { kClick, kEnter, kSpace };
  struct Case {
    bool select;
    std::wstring x, y;
    const wchar_t* message;
    Dismiss dismiss;
  };
  const Case cases[] = {
      {false, L"10", L"10", L"Please select a window", Dismiss::kClick},
      {true, L"abc", L"10", L"Please enter numbers only", Dismiss::kSpace},
      // Enter goes down in the message box and comes up in the main window, on Move window.
      {true, L"10", L"abc", L"Please enter numbers only", Dismiss::kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellmora::forms::WideToUtf8(c.message + (L": " + c.x + L", " + c.y)));
    if (c.select) {
      SelectByKeyboard(targetTitle_);
    } else {
      ASSERT_EQ(program_->SelectedEntry(), -1);
    }
    TypeInto(Controls().left, c.x);
    TypeInto(Controls().top, c.y);
    ASSERT_TRUE(program_->TabTo(Controls().move));
    PressKey(VK_SPACE);

    const HWND dialog = program_->WaitForDialog();
    ASSERT_NE(dialog, nullptr) << "a message box appears";
    EXPECT_TRUE(IsPlainMessageBox(Inspect(dialog), c.message, program_->Window()));

    const HWND ok = pellmora::e2e::ButtonTitled(dialog, L"&OK");
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog && program_->Focus() == ok; }))
        << "the message box has the keyboard, on its OK button";
    switch (c.dismiss) {
      case Dismiss::kClick:
        ASSERT_TRUE(Click(ok));
        break;
      case Dismiss::kEnter:
        PressKey(VK_RETURN);
        break;
      case Dismiss::kSpace:
        PressKey(VK_SPACE);
        break;
    }
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << "the message box goes away";
    ASSERT_TRUE(NoDialogAfterwards()) << "exactly one message box: none comes up after it";
    EXPECT_TRUE(IsWindowEnabled(program_->Window()));
    EXPECT_TRUE(WaitFor([&] { return program_->Focus() == Controls().move; }))
        << "the focus is back on Move window";
    EXPECT_TRUE(SameRect(FrameOf(target_->Handle()), targetStart_));
    EXPECT_TRUE(SameRect(FrameOf(bystander_->Handle()), bystanderStart_));
  }
}

}  // namespace
