// What Pellmora's window does and says when the selected window changes its title, closes, or
// does not take the move as asked.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "message_box_checks.h"
#include "move_outcome_cases.h"
#include "pellmora_process.h"
#include "pellmora_test.h"
#include "rects.h"
#include "sleepy_window.h"
#include "test_titles.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::FrameOf;
using pellmora::e2e::kMoveOutcomeCases;
using pellmora::e2e::Meanwhile;
using pellmora::e2e::MoveOutcomeCase;
using pellmora::e2e::SleepyWindow;
using pellmora::e2e::Told;
using pellmora::e2e::WaitFor;
using pellmora::e2e::WithProcessId;
using pellmora::testing::Height;
using pellmora::testing::IsPlainMessageBox;
using pellmora::testing::SameRect;
using pellmora::testing::Width;

// Widens char by char, which is right for ASCII only; a UTF-8 title would come out garbled.
std::wstring Wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

struct Target {
  // Points into kMoveOutcomeCases, which outlives the test.
  const MoveOutcomeCase* c;
  std::string title;
  std::unique_ptr<SleepyWindow> window;
  // The frame before Pellmora starts; a move has to keep its width and height.
  RECT start{};
};

class MoveOutcomes : public pellmora::e2e::PellmoraTest {
 protected:
  // The entry listed for the window titled `title` then, or with a count after it since.
  int EntryOf(const std::string& title) const {
    const std::wstring wide = Wide(title);
    // The first match in list order wins. The space in the prefix keeps longer titles apart: for
    // "T", the entries "T" and "T 3" match, "T3" does not.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i] == wide || entries_[i].starts_with(wide + L" ")) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  // Presses "Move window" from outside and returns once Pellmora has handled the press: a
  // change to the y field's selection posted behind it has been made.
  void PressMove() const {
    // Sent, so the selection is (0, 0) before the click is posted. Without it, a (1, 1) left from
    // an earlier press would end the wait at once. The y field needs at least one character for
    // (1, 1) to be reachable; the shortest in the table, "0", has just that.
    const HWND top = program_->Controls().top;
    SendMessageW(top, EM_SETSEL, 0, 0);
    // Posted, because a sent click would not return while a message box is open. The box's own
    // message loop still delivers the selection change, so the wait also ends with a box showing.
    PostMessageW(program_->Controls().move, BM_CLICK, 0, 0);
    PostMessageW(top, EM_SETSEL, 1, 1);
    ASSERT_TRUE(WaitFor([&] { return program_->Selection(top) == std::pair<int, int>(1, 1); }));
  }

  // The list as read once after the start; the cases index into it and expect it unchanged.
  std::vector<std::wstring> entries_;
};

TEST_F(MoveOutcomes, EachOutcomeIsToldAndLeavesTheListTheSelectionAndTheFieldsAsTheyWere) {
  std::vector<Target> targets;
  // All the targets exist before Pellmora starts, so its first list has them and no refresh is
  // needed.
  for (const MoveOutcomeCase& c : kMoveOutcomeCases) {
    const std::string title = WithProcessId(std::string("Pellmora move ") + c.name);
    targets.push_back({&c, title, std::make_unique<SleepyWindow>(title, 0ms, c.behaviour)});
    targets.back().start = FrameOf(targets.back().window->Handle());
  }
  ASSERT_NO_FATAL_FAILURE(StartPellmora());
  entries_ = program_->ListEntries();
  const auto& controls = program_->Controls();

  for (Target& target : targets) {
    const MoveOutcomeCase& c = *target.c;
    SCOPED_TRACE(c.name);
    const int index = EntryOf(target.title);
    ASSERT_NE(index, -1) << target.title << " is listed";
    // Lives for one pass of the loop, so a twin does not stay beside the targets of later cases.
    std::unique_ptr<SleepyWindow> twin;
    switch (c.meanwhile) {
      case Meanwhile::kNothing:
        break;
      case Meanwhile::kRetitled:
        // The listed title now belongs to the twin alone, so a lookup by title would move the
        // wrong window.
        SetWindowTextA(target.window->Handle(), (target.title + " (edited)").c_str());
        twin = std::make_unique<SleepyWindow>(target.title, 0ms);
        break;
      case Meanwhile::kClosed:
        target.window->Close();
        break;
      case Meanwhile::kReopened:
        target.window->Close();
        twin = std::make_unique<SleepyWindow>(target.title, 0ms);
        break;
    }
    const RECT twinStart = twin ? FrameOf(twin->Handle()) : RECT{};

    SendMessageW(controls.list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(controls.left, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.x));
    SendMessageW(controls.top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.y));
    PressMove();

    // The message names the window by its listed entry, not by its present title.
    const std::wstring expected = TextOf(c.told, entries_[static_cast<std::size_t>(index)], c);
    if (expected.empty()) {
      EXPECT_TRUE(program_->HandlesQueuedMessages());
      EXPECT_EQ(program_->DialogWindowCount(), 0) << "nothing is shown for a move that landed";
    } else {
      const HWND dialog = program_->WaitForDialog();
      ASSERT_NE(dialog, nullptr) << "a message box appears";
      EXPECT_TRUE(IsPlainMessageBox(pellmora::e2e::Inspect(dialog), expected, program_->Window()));
      PostMessageW(pellmora::e2e::ButtonTitled(dialog, L"&OK"), BM_CLICK, 0, 0);
      // The box is modal to Pellmora's window, so it must be gone before the next case presses the
      // button.
      ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    }

    // The first window's handle is dead in these cases, so it has no frame to read.
    const bool closed = c.meanwhile == Meanwhile::kClosed || c.meanwhile == Meanwhile::kReopened;
    if (!closed) {
      const RECT frame = FrameOf(target.window->Handle());
      const bool there =
          frame.left == std::stoi(std::wstring(c.x)) && frame.top == std::stoi(std::wstring(c.y));
      // Checks both directions: a landed move must be silent, and a reported one must really be
      // elsewhere. For "clamped", 2147483647 still fits an int, but the frame cannot get there, so
      // both sides are false.
      EXPECT_EQ(there, c.told == Told::kNothing)
          << "the frame is at (" << frame.left << ", " << frame.top << ")";
      EXPECT_EQ(Width(frame), Width(target.start));
      EXPECT_EQ(Height(frame), Height(target.start));
    }
    if (twin && c.meanwhile == Meanwhile::kReopened) {
      const RECT frame = FrameOf(twin->Handle());
      EXPECT_EQ(frame.left, std::stoi(std::wstring(c.x))) << "the window opened again moved";
      EXPECT_EQ(frame.top, std::stoi(std::wstring(c.y)));
    } else if (twin) {
      EXPECT_TRUE(SameRect(FrameOf(twin->Handle()), twinStart))
          << "the twin with the listed title moved";
    }
    // Holds after failures too: a closed window keeps its row, and the refused coordinates stay as
    // typed.
    EXPECT_EQ(program_->SelectedEntry(), index);
    EXPECT_EQ(program_->TextOf(controls.left), c.x);
    EXPECT_EQ(program_->TextOf(controls.top), c.y);
    EXPECT_EQ(program_->ListEntries(), entries_);
  }
}

}  // namespace
