/*
 * Runs the "Move window" command against real windows. A test creates its targets, calls Build so
 * that the main window lists them, selects an entry, fills the two fields and presses the button;
 * the result is read from the targets' frames and from the message boxes that a watcher closed and
 * recorded. No recorded box means that the move succeeded. One test skips the form and asks
 * FindListedWindow directly, and another makes allocations fail during a refresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "allocation_failure.h"
#include "dialog_watcher.h"
#include "forms/test_seams.h"
#include "main_window_fixture.h"
#include "message_box_checks.h"
#include "rects.h"
#include "test_windows.h"
#include "windows/title_match.h"
#include "windows/window_listing.h"

namespace {

using pellmora::forms::test_seams::MessageDialogKind;
using pellmora::forms::test_seams::SetMessageDialog;
using pellmora::testing::DialogWatcher;
using pellmora::testing::FrameOf;
using pellmora::testing::Height;
using pellmora::testing::IsPlainMessageBox;
using pellmora::testing::SameRect;
using pellmora::testing::SeenDialog;
using pellmora::testing::TestWindow;
using pellmora::testing::Width;

// Where the targets start. No test types these numbers, so a frame still found here was not moved.
constexpr int kTargetLeft = 300;
constexpr int kTargetTop = 250;

// The form does not exist until a test calls Build, so Select, SetFields and PressMove must come
// after it. Target is static and needs no form, which lets the windows be made first.
class MoveCommandTest : public MainWindowTest {
 protected:
  // The windows to move must exist before the main window lists them.
  void SetUp() override {}
  // May be called again in the same test, once TearDown has removed the form before.
  void Build() { MainWindowTest::SetUp(); }
  void TearDown() override {
    // The choice of dialog outlives the form, so it is put back here, where it also happens after
    // a failed test. One test calls TearDown itself in a loop, so both steps must bear being
    // repeated.
    SetMessageDialog(MessageDialogKind::kAutomatic);
    MainWindowTest::TearDown();
  }

  void Select(HWND window) {
    const int index = IndexOf(window);
    // A failed assertion leaves this helper but not the test, which goes on with the earlier
    // selection.
    ASSERT_NE(index, -1);
    form_->ListBoxWindows.SetSelectedIndex(index);
  }

  void SetFields(const std::wstring& left, const std::wstring& top) {
    form_->edtLeft.SetText(left);
    form_->edtTop.SetText(top);
  }

  // Presses "Move window" and returns the message boxes it showed.
  std::vector<SeenDialog> PressMove(DialogWatcher::Close close = DialogWatcher::Close::kOkButton) {
    // The watcher must be running before the click: Click does not return while a box is open, and
    // this thread could not close it.
    DialogWatcher watcher(GetCurrentThreadId(), close);
    form_->ButtonMoveWindow.Click();
    return watcher.Stop();
  }

  static TestWindow::Options Target(std::string title) {
    return {.ansiTitle = std::move(title), .left = kTargetLeft, .top = kTargetTop};
  }
};

TEST_F(MoveCommandTest, MovesTheOuterFrameToTheTypedPositionKeepingItsSize) {
  TestWindow target(Target("Pellmora move target"));
  Build();
  const RECT before = FrameOf(target.Handle());

  struct Case {
    std::wstring left, top;
    int x, y;
  };
  // A leading blank and a sign are accepted. The prefixes choose the base: $64 is 6 * 16 + 4 =
  // 100, 0x1F is 31, %101 is binary 5 and &17 is octal 8 + 7 = 15.
  const Case cases[] = {
      {L"10", L"10", 10, 10},      // the defaults
      {L"-50", L"-30", -50, -30},  // partly off the left and top edges
      {L" $64", L"0x1F", 100, 31}, {L"%101", L"&17", 5, 15}, {L"1500", L"+900", 1500, 900},
  };
  // Selected once for all cases, because a move must leave the selection where it is.
  Select(target.Handle());
  const int count = form_->ListBoxWindows.Count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left + L", " + c.top);
    SetFields(c.left, c.top);
    EXPECT_TRUE(PressMove().empty()) << "nothing is shown on success";
    const RECT after = FrameOf(target.Handle());
    EXPECT_EQ(after.left, c.x);
    EXPECT_EQ(after.top, c.y);
    EXPECT_EQ(Width(after), Width(before));
    EXPECT_EQ(Height(after), Height(before));
    // The fields keep the text as typed: " $64" is not rewritten as 100.
    EXPECT_EQ(form_->edtLeft.Text(), c.left);
    EXPECT_EQ(form_->edtTop.Text(), c.top);
    EXPECT_EQ(form_->ListBoxWindows.SelectedIndex(), IndexOf(target.Handle()));
    EXPECT_EQ(form_->ListBoxWindows.Count(), count) << "the list is not refreshed";
  }
}

TEST_F(MoveCommandTest, TellsWhatIsMissingAndMovesNothing) {
  TestWindow target(Target("Pellmora move target"));
  Build();
  const RECT before = FrameOf(target.Handle());

  struct Case {
    bool select;
    std::wstring left, top;
    const wchar_t* message;
  };
  // Both fields are read before anything moves, so one bad field stops the whole move. A blank
  // after the number is refused, unlike one before it, and 2147483648 is one more than an int
  // holds.
  const Case cases[] = {
      {false, L"10", L"10", L"Please select a window"},
      {true, L"abc", L"10", L"Please enter numbers only"},
      {true, L"10", L"abc", L"Please enter numbers only"},  // x alone is valid
      {true, L"1.5", L"1,000", L"Please enter numbers only"},
      {true, L"", L"", L"Please enter numbers only"},
      {true, L"10 ", L"10", L"Please enter numbers only"},
      {true, L"2147483648", L"0", L"Please enter numbers only"},
      {false, L"abc", L"abc", L"Please select a window"},  // the selection is looked at first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.message) + L": " + c.left + L", " + c.top);
    if (c.select) {
      Select(target.Handle());
    } else {
      // The form is shared by the cases, so the selection of the case before must be cleared. In
      // the last case this leaves two things wrong at once, and the message shows which is checked
      // first.
      form_->ListBoxWindows.SetSelectedIndex(-1);
    }
    SetFields(c.left, c.top);
    const std::vector<SeenDialog> seen = PressMove();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].texts, std::vector<std::wstring>{c.message});
    EXPECT_TRUE(SameRect(FrameOf(target.Handle()), before));
    EXPECT_EQ(form_->edtLeft.Text(), c.left);
    EXPECT_EQ(form_->edtTop.Text(), c.top);
  }
}

TEST_F(MoveCommandTest, MessagesAreModalToTheMainWindowAndGiveTheFocusBack) {
  // No target is made and nothing is selected, so each press ends in the same message.
  Build();
  form_->Show();
  ASSERT_TRUE(pellmora::testing::BringToFront(form_->Handle()));

  struct Case {
    const char* name;
    MessageDialogKind dialog;
    DialogWatcher::Close close;
  };
  const Case cases[] = {
      {"task dialog", MessageDialogKind::kAutomatic, DialogWatcher::Close::kOkButton},
      {"task dialog, close box", MessageDialogKind::kAutomatic, DialogWatcher::Close::kCloseBox},
      {"own dialog, Esc", MessageDialogKind::kOwnDialog, DialogWatcher::Close::kEscapeKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMessageDialog(c.dialog);
    // The focus starts away from the button, so finding it there at the end is the work of the
    // click and of the closed box.
    SetFocus(form_->edtTop.Handle());
    EXPECT_NE(GetFocus(), form_->ButtonMoveWindow.Handle());
    const std::vector<SeenDialog> seen = PressMove(c.close);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(IsPlainMessageBox(seen[0], L"Please select a window", form_->Handle()));
    // A modal box disables its owner while it is open; a form left disabled would take no more
    // input.
    EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
    // The click put the focus on the button; the box took it and gives it back.
    EXPECT_TRUE(pellmora::testing::PumpUntil(
        [&] { return GetFocus() == form_->ButtonMoveWindow.Handle(); }));
  }
}

TEST_F(MoveCommandTest, MovesTheWindowTheSelectedEntryWasListedFor) {
  const std::string twinTitle = "Pellmora twin target";
  TestWindow first(Target(twinTitle));
  TestWindow second(Target(twinTitle));
  // The text before the letters has 21 characters, so the title has 21 + 119 = 140, more than the
  // 127 that a list row shows.
  const std::string longTitle = "Pellmora long target " + std::string(119, 'l');  // 140
  TestWindow longTitled(Target(longTitle));
  Build();

  // The twins share one title, so nothing but the handle kept in the entry tells them apart.
  // Choosing each of them in turn rules out that a search by title hit the right one by chance.
  for (HWND chosen : {second.Handle(), first.Handle(), longTitled.Handle()}) {
    const std::vector<RECT> before = {FrameOf(first.Handle()), FrameOf(second.Handle()),
                                      FrameOf(longTitled.Handle())};
    Select(chosen);
    SetFields(L"40", L"60");
    EXPECT_TRUE(PressMove().empty());
    const RECT moved = FrameOf(chosen);
    EXPECT_EQ(moved.left, 40);
    EXPECT_EQ(moved.top, 60);
    const HWND all[] = {first.Handle(), second.Handle(), longTitled.Handle()};
    for (std::size_t i = 0; i < std::size(all); ++i) {
      if (all[i] != chosen) {
        EXPECT_TRUE(SameRect(FrameOf(all[i]), before[i])) << "only the chosen window moves";
      }
    }
    // Goes back to its start, so that each round begins with the same positions.
    SetWindowPos(chosen, nullptr, kTargetLeft, kTargetTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

TEST_F(MoveCommandTest, ARetitledWindowMovesAndOnceGoneOnlyAVisibleWindowWithItsExactTitleDoes) {
  const std::string title = "Pellmora Report";
  // Held in an optional so that the window can be closed in the middle of the test, while its
  // entry stays in the list.
  std::optional<TestWindow> listed(std::in_place, Target(title));
  Build();
  Select(listed->Handle());
  const int index = form_->ListBoxWindows.SelectedIndex();
  // Retitled after the list was made: the entry still holds the old title, which the twin opened
  // next now bears. A search by title would move the twin.
  SetWindowTextA(listed->Handle(), "Pellmora Report (edited)");
  std::optional<TestWindow> twin(std::in_place, Target(title));
  TestWindow otherCase(Target("PELLMORA REPORT"));
  TestWindow hidden({.ansiTitle = title, .visible = false, .left = kTargetLeft, .top = kTargetTop});
  const HWND bystanders[] = {otherCase.Handle(), hidden.Handle()};

  SetFields(L"70", L"80");
  EXPECT_TRUE(PressMove().empty());
  EXPECT_EQ(FrameOf(listed->Handle()).left, 70) << "the listed window, whatever its title now";
  EXPECT_EQ(FrameOf(listed->Handle()).top, 80);
  EXPECT_EQ(FrameOf(twin->Handle()).left, kTargetLeft) << "the window with the listed title";

  // With both closed, no visible window has the listed title. What is left differs in case or is
  // hidden, and neither may be taken instead.
  listed.reset();
  twin.reset();
  const std::vector<SeenDialog> seen = PressMove();
  ASSERT_EQ(seen.size(), 1u);
  // The message names the title from the time of listing, not the edited one.
  EXPECT_EQ(seen[0].texts,
            std::vector<std::wstring>{L"No window is titled \"Pellmora Report\" any more. "
                                      L"Press Refresh to read the list again."});
  for (HWND window : bystanders) {
    EXPECT_EQ(FrameOf(window).left, kTargetLeft) << "a title in other case, a hidden window";
  }
  EXPECT_EQ(form_->ListBoxWindows.SelectedIndex(), index);
  EXPECT_EQ(form_->edtLeft.Text(), L"70");

  // Opened without a refresh: the old entry finds this window by its title, and the fields still
  // hold 70 and 80.
  TestWindow exact(Target(title));
  EXPECT_TRUE(PressMove().empty());
  EXPECT_EQ(FrameOf(exact.Handle()).left, 70);
  EXPECT_EQ(FrameOf(exact.Handle()).top, 80);
  for (HWND window : bystanders) {
    EXPECT_EQ(FrameOf(window).left, kTargetLeft);
  }
}

// Once the listed window is gone, the window titled exactly as the entry's whole title is its
// target, whatever the code page makes of the title; a window whose title only reads like it
// (cut, written with pictures, through the ANSI code page) is not.
TEST_F(MoveCommandTest, OnceGoneTheWindowWithTheEntrysWholeTitleMovesAndNoLookAlike) {
  // 15 characters and 112 letters make 127, the longest title that a row shows uncut. With one
  // more letter the row would read the same, so the pair of cases built on it shows that whole
  // titles are compared.
  const std::wstring exact127 = L"Pellmora exact " + std::wstring(112, L'e');
  struct Case {
    const char* name;
    std::wstring listedTitle;  // the window listed, then closed
    std::wstring otherTitle;   // a window opened since
    bool moves;                // whether that window is the target
  };
  const Case cases[] = {
      {"Japanese, opened again", L"Pellmora \u65E5\u672C\u8A9E\u30BF\u30A4\u30C8\u30EB",
       L"Pellmora \u65E5\u672C\u8A9E\u30BF\u30A4\u30C8\u30EB", true},
      {"Cyrillic, opened again", L"Pellmora \u041E\u0442\u0447\u0451\u0442",
       L"Pellmora \u041E\u0442\u0447\u0451\u0442", true},
      {"Latin, opened again", L"Pellmora \u00DCn\u00EFc\u00F6d\u00E9 Latin",
       L"Pellmora \u00DCn\u00EFc\u00F6d\u00E9 Latin", true},
      {"ASCII, opened again", L"Pellmora Reopen Ascii", L"Pellmora Reopen Ascii", true},
      {"127 units, one more since", exact127, exact127 + L"Y", false},
      {"128 units, its cut since", exact127 + L"Y", exact127, false},
      {"a lone surrogate, U+FFFD since", L"Pellmora Amb \xD800", L"Pellmora Amb \xFFFD", false},
      {"a line break, its picture since", L"Pellmora a\nb", L"Pellmora a\u240Ab", false},
      {"other case since", L"Pellmora Report", L"PELLMORA REPORT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<TestWindow> listed(std::in_place, Target(""));
    // Set through the wide interface, because the ANSI title in the options cannot carry
    // characters outside the code page.
    SetWindowTextW(listed->Handle(), c.listedTitle.c_str());
    Build();
    Select(listed->Handle());
    // Read while the form exists; the message expected below quotes this row, which may be shorter
    // than the title.
    const std::wstring entryText =
        form_->ListBoxWindows.ItemText(form_->ListBoxWindows.SelectedIndex());
    // Closed before the other window opens, so that the entry's own window is gone and the title
    // decides.
    listed.reset();
    TestWindow other(Target(""));
    SetWindowTextW(other.Handle(), c.otherTitle.c_str());
    SetFields(L"70", L"80");
    if (c.moves) {
      EXPECT_TRUE(PressMove().empty());
      EXPECT_EQ(FrameOf(other.Handle()).left, 70);
      // The continue below skips the TearDown at the end of the loop, and the next case builds a
      // form of its own.
      TearDown();
      continue;
    }
    // What the ANSI interface reports of the listed title, as a window of its own: the target,
    // where the code page holds every character, and a look-alike elsewhere.
    char ansi[TitleBufferChars * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, c.listedTitle.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
    TestWindow ansiLookAlike(Target(ansi));
    wchar_t lookAlikeTitle[TitleBufferChars * 2] = {};
    GetWindowTextW(ansiLookAlike.Handle(), lookAlikeTitle, TitleBufferChars * 2);
    // Depends on the title and on the system's code page. "Pellmora Report" comes through
    // unchanged, so that window is a rightful target; a lone surrogate cannot, so its rendering is
    // a different title.
    const bool lookAlikeIsExact = c.listedTitle == lookAlikeTitle;

    const std::vector<SeenDialog> seen = PressMove();
    if (lookAlikeIsExact) {
      EXPECT_TRUE(seen.empty());
    } else {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].texts,
                std::vector<std::wstring>{L"No window is titled \"" + TitleAsWritten(entryText) +
                                          L"\" any more. Press Refresh to read "
                                          L"the list again."});
    }
    EXPECT_EQ(FrameOf(other.Handle()).left, kTargetLeft) << "a window that reads alike moved";
    // Compares two truth values: the window must have moved if its title is exact, and must have
    // stayed if not.
    EXPECT_EQ(FrameOf(ansiLookAlike.Handle()).left == 70, lookAlikeIsExact)
        << "the ANSI rendering of the title";
    TearDown();
  }
}

// The system may give a closed window's handle to a new window: on another thread, it is not the
// window the entry was listed for, whatever its title.
TEST_F(MoveCommandTest, AListedHandleIsTheListedWindowOnlyOnItsOwnThread) {
  // Build is not called here: the entries are written by hand, so that handle, thread and title
  // can disagree.
  TestWindow window(Target("Pellmora handle holder"));
  const DWORD ownThread = GetCurrentThreadId();
  struct Case {
    const char* name;
    DWORD thread;
    std::wstring wholeTitle;
    HWND found;
  };
  // Handle and thread together are enough, even under another title. When the thread differs the
  // handle is dropped and the title is searched for; in the third case that search leads back to
  // the same window.
  const Case cases[] = {
      {"its thread, another title", ownThread, L"Pellmora title when listed", window.Handle()},
      {"another thread, another title", ownThread + 4, L"Pellmora title when listed", nullptr},
      {"another thread, the title of a window", ownThread + 4, L"Pellmora handle holder",
       window.Handle()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListedWindow entry{
        .window = window.Handle(), .thread = c.thread, .wholeTitle = c.wholeTitle};
    EXPECT_EQ(FindListedWindow(entry), c.found);
  }
}

// A window procedure that keeps the window where it is.
LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This message comes before the window is moved, and the system uses the structure as the
  // procedure leaves it. Adding SWP_NOMOVE drops the new position, while the call that asked for
  // the move can still report success.
  if (message == WM_WINDOWPOSCHANGING) {
    reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOMOVE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(MoveCommandTest, TellsWhenTheFrameIsNotWhereItWasAskedToGo) {
  TestWindow clamped(Target("Pellmora clamped target"));
  TestWindow refusing(Target("Pellmora refusing target"));
  SetWindowLongPtrW(refusing.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefusingProc));
  Build();

  struct Case {
    HWND target;
    std::wstring left, top;
    const wchar_t* message;
  };
  // 2147483647 is the largest int, so it passes as a number, but no frame ends up there. The
  // message gives the position in decimal whatever was typed: $10 reads as 16.
  const Case cases[] = {
      {clamped.Handle(), L"2147483647", L"0",
       L"The window titled \"Pellmora clamped target\" did not move to (2147483647, 0)."},
      {refusing.Handle(), L"$10", L"-20",
       L"The window titled \"Pellmora refusing target\" did not move to (16, -20)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Select(c.target);
    SetFields(c.left, c.top);
    const int count = form_->ListBoxWindows.Count();
    const std::vector<SeenDialog> seen = PressMove();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].texts, std::vector<std::wstring>{c.message});
    EXPECT_EQ(form_->ListBoxWindows.SelectedIndex(), IndexOf(c.target));
    EXPECT_EQ(form_->ListBoxWindows.Count(), count);
    EXPECT_EQ(form_->edtLeft.Text(), c.left);
    EXPECT_EQ(form_->edtTop.Text(), c.top);
  }
  // Checked for this window alone: the clamped one may have gone part of the way, and where it
  // stops is up to the system.
  EXPECT_EQ(FrameOf(refusing.Handle()).left, kTargetLeft);
}

TEST_F(MoveCommandTest, EntriesMoveTheirOwnWindowsAfterEveryRefresh) {
  TestWindow first(Target("Pellmora refreshed first"));
  TestWindow second(Target("Pellmora refreshed second"));
  Build();
  std::optional<TestWindow> opened;
  for (int refresh = 0; refresh < 3; ++refresh) {
    SCOPED_TRACE(refresh);
    // The list changes between refreshes, so that stale titles would no longer line up.
    if (refresh == 1) {
      // Opened before the second refresh and kept for the third, so one refresh meets a changed
      // list and the next an unchanged one.
      opened.emplace(Target("Pellmora refreshed new window with a longer title"));
    }
    form_->ButtonRefreshWindows.Click();
    for (HWND chosen : {second.Handle(), first.Handle()}) {
      // Looked up by handle again after each refresh, since a new window can shift the indexes.
      Select(chosen);
      // The position differs in each round, 50, 51 and 52, so a window left from the round before
      // does not pass.
      SetFields(std::to_wstring(50 + refresh), L"60");
      EXPECT_TRUE(PressMove().empty());
      EXPECT_EQ(FrameOf(chosen).left, 50 + refresh);
    }
  }
}

// A refresh that runs out of memory, wherever, changes nothing: the entries still stand for the
// windows they were listed for. The next refresh lists every window.
TEST_F(MoveCommandTest, ARefreshThatRunsOutOfMemoryLeavesTheListAsItWas) {
  std::vector<std::unique_ptr<TestWindow>> more;
  // Hidden at first, so that the list made by Build lacks them. Counting from 10 keeps the number
  // at two digits, so each title has 16 + 2 + 1 + 150 = 169 characters, too long for a string to
  // hold without allocating.
  for (int i = 0; i < 12; ++i) {
    more.push_back(std::make_unique<TestWindow>(TestWindow::Options{
        .ansiTitle = "Pellmora memory " + std::to_string(10 + i) + " " + std::string(150, 'm'),
        .visible = false}));
  }
  Build();
  const std::vector<HWND> before = ListedHandles();
  std::vector<std::wstring> shownBefore;
  for (int i = 0; i < form_->ListBoxWindows.Count(); ++i) {
    shownBefore.push_back(form_->ListBoxWindows.ItemText(i));
  }
  // From here on a refresh that worked would change the list, so an unchanged list shows that the
  // failed one was dropped as a whole.
  for (const auto& window : more) {
    ShowWindow(window->Handle(), SW_SHOWNOACTIVATE);
  }
  // Each round lets the failure strike at a later point of the refresh, so a list that was already
  // partly made must be given up too.
  for (int skip = 0; skip < 8; ++skip) {
    SCOPED_TRACE(skip);
    {
      // The inner block ends the failures before the checks, which allocate memory themselves.
      pellmora::testing::FailingAllocations failing(skip, 1);
      form_->RefreshWindowList();
      // Without a failed allocation the round would prove nothing about running out of memory.
      EXPECT_EQ(failing.Failed(), 1) << "an allocation failed while the list was made";
    }
    EXPECT_EQ(ListedHandles(), before);
    std::vector<std::wstring> shown;
    for (int i = 0; i < form_->ListBoxWindows.Count(); ++i) {
      shown.push_back(form_->ListBoxWindows.ItemText(i));
    }
    EXPECT_EQ(shown, shownBefore);
  }
  form_->RefreshWindowList();
  for (const auto& window : more) {
    const int index = IndexOf(window->Handle());
    ASSERT_NE(index, -1);
    // The row is cut to 127 characters, while the entry keeps all 169 for finding the window by
    // its title later.
    EXPECT_EQ(form_->ListBoxWindows.ItemText(index).size(), 127u);
    EXPECT_EQ(form_->Entries()[static_cast<std::size_t>(index)].wholeTitle.size(), 169u);
  }
}

TEST_F(MoveCommandTest, LeavesAMinimisedOrMaximisedWindowInItsState) {
  TestWindow minimised(Target("Pellmora minimised target"));
  TestWindow maximised(Target("Pellmora maximised target"));
  // Both states are set before Build, so the windows are listed as they are and no refresh is
  // needed.
  ShowWindow(minimised.Handle(), SW_MINIMIZE);
  ShowWindow(maximised.Handle(), SW_MAXIMIZE);
  Build();

  SetFields(L"120", L"140");
  for (HWND target : {minimised.Handle(), maximised.Handle()}) {
    Select(target);
    EXPECT_TRUE(PressMove().empty());
  }
  // The move counts as done without a message, but no position is checked for the minimised
  // window, just its state.
  EXPECT_TRUE(IsIconic(minimised.Handle())) << "not restored first";
  EXPECT_TRUE(IsZoomed(maximised.Handle()));
  const RECT frame = FrameOf(maximised.Handle());
  EXPECT_EQ(frame.left, 120);
  EXPECT_EQ(frame.top, 140);
}

TEST_F(MoveCommandTest, CanMoveTheProgramsOwnMainWindow) {
  Build();
  form_->Show();
  // Build made the list while the form was still hidden. Showing the form and refreshing, in this
  // order, gives it an entry of its own, without which Select would fail.
  form_->ButtonRefreshWindows.Click();
  Select(form_->Handle());
  SetFields(L"20", L"30");
  EXPECT_TRUE(PressMove().empty());
  const RECT frame = FrameOf(form_->Handle());
  EXPECT_EQ(frame.left, 20);
  EXPECT_EQ(frame.top, 30);
}

}  // namespace
