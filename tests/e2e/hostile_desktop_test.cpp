// Pellmora.exe on a desktop that does not play along: a target whose thread stops answering, and
// presses of "Move window" that come from outside while another program is active.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "message_box_checks.h"
#include "move_outcome_cases.h"
#include "pellmora_process.h"
#include "pellmora_test.h"
#include "rects.h"
#include "sleepy_window.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::FrameOf;
using pellmora::e2e::Inspect;
using pellmora::e2e::SleepyWindow;
using pellmora::e2e::WaitFor;
using pellmora::e2e::WithProcessId;
using pellmora::testing::Height;
using pellmora::testing::IsPlainMessageBox;
using pellmora::testing::SameRect;
using pellmora::testing::Width;

class HostileDesktop : public pellmora::e2e::PellmoraTest {
 protected:
  // The list's selected index, read with a message that Pellmora answers even while it waits
  // inside a call to another program: it tells whether a posted message was handled.
  int Selected() const { return program_->SelectedEntry(); }
};

TEST_F(HostileDesktop, AMoveToAWindowThatDoesNotAnswerNeverFreezesPellmora) {
  for (const pellmora::e2e::WaitingCase& c : pellmora::e2e::kWaitingCases) {
    SCOPED_TRACE(c.name);
    const std::string title = WithProcessId(std::string("Pellmora sleepy target ") + c.name);
    SleepyWindow target(title, pellmora::e2e::kUntilWoken, {.placement = c.placement});
    const RECT start = FrameOf(target.Handle());
    ASSERT_NO_FATAL_FAILURE(StartPellmora());
    const std::vector<std::wstring> entries = program_->ListEntries();
    const std::wstring entry(title.begin(), title.end());
    const auto found = std::ranges::find(entries, entry);
    ASSERT_NE(found, entries.end());
    const int index = static_cast<int>(found - entries.begin());

    SendMessageW(Controls().list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(Controls().left, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"500"));
    SendMessageW(Controls().top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"300"));
    if (c.asleepBeforehand) {
      target.FallAsleep();
    }

    // The press, then a probe behind it in the same queue: the probe's effect shows that the
    // press has been handled and that Pellmora takes queued input again, all while the target
    // sleeps, as it does until the test wakes it.
    PostMessageW(Controls().move, BM_CLICK, 0, 0);
    PostMessageW(Controls().list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    if (c.placement == pellmora::e2e::Placement::kSlow) {
      // Pellmora waits for the move now and answers what is sent to it meanwhile: a press
      // sent now is no second move.
      ASSERT_TRUE(WaitFor([&] { return target.Asleep(); }));
      DWORD_PTR ignored = 0;
      EXPECT_NE(SendMessageTimeoutW(Controls().move, BM_CLICK, 0, 0, SMTO_NORMAL,
                                    static_cast<UINT>(pellmora::e2e::kPatience.count()), &ignored),
                0);
    }
    ASSERT_TRUE(WaitFor([&] { return Selected() == -1; }));
    EXPECT_TRUE(target.Asleep() && !target.Overslept())
        << "Pellmora went on only once the target woke up";
    const HWND dialog = program_->WaitForDialog();
    ASSERT_NE(dialog, nullptr) << "a message box appears";
    EXPECT_TRUE(IsPlainMessageBox(
        Inspect(dialog),
        L"The window titled \"" + entry + L"\" does not answer; it moves as soon as it does.",
        program_->Window()));
    PostMessageW(pellmora::e2e::ButtonTitled(dialog, L"&OK"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(program_->HandlesQueuedMessages());
    EXPECT_EQ(program_->DialogWindowCount(), 0) << "one box in all";

    // Once the target wakes up, the move lands.
    target.WakeUp();
    const RECT expected{500, 300, 500 + Width(start), 300 + Height(start)};
    EXPECT_TRUE(WaitFor([&] { return SameRect(FrameOf(target.Handle()), expected); }))
        << "the target's frame is at (" << FrameOf(target.Handle()).left << ", "
        << FrameOf(target.Handle()).top << ")";
    ClosePellmora();
  }
}

TEST_F(HostileDesktop, APressFromOutsideOpensOneMessageBoxOwnedByTheMainWindow) {
  pellmora::testing::TestWindow other({.ansiTitle = WithProcessId("Pellmora active program")});
  ASSERT_NO_FATAL_FAILURE(StartPellmora());
  ASSERT_EQ(Selected(), -1);

  // Two ways in which automation presses a button: the button's own click, which takes the
  // focus on the way, and the notification the button would send, which does not.
  struct Press {
    const char* how;
    HWND to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const HWND move = Controls().move;
  const Press presses[] = {
      {"BM_CLICK", move, BM_CLICK, 0, 0},
      {"BN_CLICKED", GetParent(move), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(move), BN_CLICKED),
       reinterpret_cast<LPARAM>(move)},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.how);
    ASSERT_TRUE(pellmora::testing::BringToFront(other.Handle()));
    SendMessageW(Controls().list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);

    PostMessageW(press.to, press.message, press.wParam, press.lParam);
    const HWND dialog = program_->WaitForDialog();
    ASSERT_NE(dialog, nullptr) << "a message box appears";
    EXPECT_TRUE(IsPlainMessageBox(Inspect(dialog), L"Please select a window", program_->Window()))
        << "the main window is blocked while the box is open";

    // A second press while the box is open, then a probe behind it in the queue.
    PostMessageW(press.to, press.message, press.wParam, press.lParam);
    PostMessageW(Controls().list, LB_SETCURSEL, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return Selected() == 0; }));
    EXPECT_TRUE(program_->HandlesQueuedMessages());
    EXPECT_EQ(program_->DialogWindowCount(), 1) << "still the one box";
    EXPECT_TRUE(IsWindow(dialog));

    PostMessageW(pellmora::e2e::ButtonTitled(dialog, L"&OK"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(program_->HandlesQueuedMessages());
    EXPECT_EQ(program_->DialogWindowCount(), 0);
    EXPECT_TRUE(IsWindowEnabled(program_->Window()));
  }
}

}  // namespace
