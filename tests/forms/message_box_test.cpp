#include "forms/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "allocation_failure.h"
#include "dialog_watcher.h"
#include "message_box_checks.h"
#include "test_windows.h"

namespace pellmora::forms {
namespace {

using pellmora::testing::DialogWatcher;
using pellmora::testing::SeenDialog;
using pellmora::testing::TestWindow;

struct Case {
  const char* name;
  std::function<void(HWND owner)> show;
  DialogWatcher::Close close;
};

void InTaskDialog(HWND owner) {
  ASSERT_TRUE(ShowMessageInTaskDialog(owner, L"Pellmora", L"Please select a window"))
      << "the common controls in use have no task dialog";
}

void InOwnDialog(HWND owner) {
  ShowMessageInOwnDialog(owner, L"Pellmora", L"Please select a window");
}

// Wine's task dialog ignores Esc, so Esc is tried on our own dialog only.
const Case kCases[] = {
    {"task dialog, OK", InTaskDialog, DialogWatcher::Close::kOkButton},
    {"task dialog, close box", InTaskDialog, DialogWatcher::Close::kCloseBox},
    {"own dialog, OK", InOwnDialog, DialogWatcher::Close::kOkButton},
    {"own dialog, Esc", InOwnDialog, DialogWatcher::Close::kEscapeKey},
    {"own dialog, close box", InOwnDialog, DialogWatcher::Close::kCloseBox},
};

TEST(MessageDialog, ShowsTitleTextAndOneOkButtonModallyAndEveryWayOutClosesIt) {
  TestWindow owner({.ansiTitle = "Message box owner"});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<SeenDialog> seen;
    {
      DialogWatcher watcher(GetCurrentThreadId(), c.close);
      c.show(owner.Handle());
      seen = watcher.Stop();
    }
    ASSERT_EQ(seen.size(), 1u) << "the call returns once its one dialog is closed";
    EXPECT_TRUE(
        pellmora::testing::IsPlainMessageBox(seen[0], L"Please select a window", owner.Handle()));
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  }
}

// Out of memory at every point in turn while our own dialog is built and shown: the call either
// fails with std::bad_alloc before the dialog exists, or shows it; the program never ends.
TEST(MessageDialogOutOfMemory, OurOwnDialogStillShowsOrFailsCleanly) {
  TestWindow owner({.ansiTitle = "Message box owner"});
  int shown = 0;
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE(skip);
    DialogWatcher watcher(GetCurrentThreadId(), DialogWatcher::Close::kOkButton);
    int failed = 0;
    bool threw = false;
    {
      pellmora::testing::FailingAllocations failing(skip);
      try {
        ShowMessageInOwnDialog(owner.Handle(), L"Pellmora", L"Please select a window");
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      failed = failing.Failed();
    }
    const std::vector<SeenDialog> seen = watcher.Stop();
    EXPECT_EQ(seen.size(), threw ? 0u : 1u);
    shown += threw ? 0 : 1;
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    if (failed == 0) {
      break;  // every allocation of the call has had its turn
    }
    ASSERT_LT(skip, 200);
  }
  EXPECT_GE(shown, 2) << "a failure while the dialog fits itself to its text leaves it usable";
}

}  // namespace
}  // namespace pellmora::forms
