// Which windows the list leaves out although they are visible and titled: those the window
// manager keeps off the screen (cloaked), unless the keeper asks for them, and the shell's own
// desktop windows, from a table of windows with their facts as the shell tells them.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/unique_handle.h"
#include "sleepy_window.h"
#include "test_windows.h"
#include "told_shell_facts.h"
#include "windows/window_listing.h"

// After windows.h: the attribute's values.
#include <dwmapi.h>

namespace {

using pellmora::forms::UniqueWindow;
using pellmora::testing::ToldShellFacts;

constexpr DWORD kShown = 0;

// A visible top-level window of this thread of the window class `className`, as the shell makes
// its worker windows.
UniqueWindow WindowOfClass(const wchar_t* className, const wchar_t* title) {
  // Registering a name again, as later cases do, fails without harm: the class from the first call
  // is still there and CreateWindowEx uses it.
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return UniqueWindow(CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                      200, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr));
}

std::optional<ListedWindow> InListing(const std::vector<ListedWindow>& listed, HWND window) {
  for (const ListedWindow& w : listed) {
    if (w.window == window) {
      return w;
    }
  }
  return std::nullopt;
}

// Which window the shell is told to have as its desktop, seen from the window under test: none,
// that window itself, another on the same thread, or one on another thread.
enum class ShellIs { kNone, kThisWindow, kAnotherOfThisThread, kOfAnotherThread };
// Where the window must turn up: in both listings, only in the one that asks for cloaked windows,
// or in neither.
enum class Seen { kListed, kOnlyMarked, kLeftOut };

// Each case makes one real window, sets what the shell tells of it, and asks for it four ways: in
// the whole listing and by itself, each with and without cloaked windows. The whole listing and
// the single lookup must agree.
TEST(ListingRules, LeaveOutCloakedWindowsUnlessMarkedAndTheShellsDesktopAlways) {
  struct Case {
    const char* what;
    const wchar_t* className;  // null: an ordinary window
    bool visible;
    // Empty when the attribute cannot be read, which is not the same as kShown, where it is read
    // and is 0. Both count as not cloaked.
    std::optional<DWORD> cloak;
    ShellIs shell;
    Seen seen;
  };
  // The last five cases separate the two conditions for a shell worker window: the class WorkerW
  // and the thread of the shell's desktop. WorkerW on that thread is left out; another class on
  // that thread, or WorkerW on another thread or with no shell, is listed.
  const Case cases[] = {
      {"no attribute (Windows 7)", nullptr, true, std::nullopt, ShellIs::kNone, Seen::kListed},
      {"shown", nullptr, true, kShown, ShellIs::kNone, Seen::kListed},
      {"on another virtual desktop", nullptr, true, DWM_CLOAKED_SHELL, ShellIs::kNone,
       Seen::kOnlyMarked},
      {"cloaked by its program", nullptr, true, DWM_CLOAKED_APP, ShellIs::kNone, Seen::kOnlyMarked},
      {"cloaked with its owner", nullptr, true, DWM_CLOAKED_INHERITED, ShellIs::kNone,
       Seen::kOnlyMarked},
      {"hidden and cloaked", nullptr, false, DWM_CLOAKED_SHELL, ShellIs::kNone, Seen::kLeftOut},
      {"the shell's desktop", nullptr, true, kShown, ShellIs::kThisWindow, Seen::kLeftOut},
      {"a worker window of the shell's", L"WorkerW", true, kShown, ShellIs::kAnotherOfThisThread,
       Seen::kLeftOut},
      {"a folder's window on the shell's thread", nullptr, true, kShown,
       ShellIs::kAnotherOfThisThread, Seen::kListed},
      {"a worker window of another program", L"WorkerW", true, kShown, ShellIs::kOfAnotherThread,
       Seen::kListed},
      {"a worker window when no shell runs", L"WorkerW", true, kShown, ShellIs::kNone,
       Seen::kListed},
  };
  const pellmora::e2e::SleepyWindow otherThread("Pellmora listing rules: another thread",
                                                std::chrono::seconds(5));
  // Made on this thread, like the windows under test, so that naming it as the desktop puts them
  // on the shell's thread without making any of them the desktop.
  const pellmora::testing::TestWindow shellsOther({.ansiTitle = "", .visible = false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Widened one char at a time, which is right only while the case names are plain ASCII.
    const std::wstring title =
        std::wstring(L"Pellmora listing rules: ") +
        std::wstring(c.what, c.what + std::char_traits<char>::length(c.what));
    const UniqueWindow window =
        WindowOfClass(c.className ? c.className : L"PellmoraListingRules", title.c_str());
    ASSERT_TRUE(window);
    // WindowOfClass makes every window visible, so a hidden case hides it afterwards.
    if (!c.visible) {
      ShowWindow(window.get(), SW_HIDE);
    }
    ToldShellFacts told;
    told.CloakAttributeIs(window.get(), c.cloak);
    switch (c.shell) {
      case ShellIs::kNone:
        break;
      case ShellIs::kThisWindow:
        told.ShellDesktopIs(window.get());
        break;
      case ShellIs::kAnotherOfThisThread:
        told.ShellDesktopIs(shellsOther.Handle());
        break;
      case ShellIs::kOfAnotherThread:
        told.ShellDesktopIs(otherThread.Handle());
        break;
    }

    // For kOnlyMarked, listed is false and marked is true; for kListed both are true, and for
    // kLeftOut both are false.
    const bool listed = c.seen == Seen::kListed;
    const bool marked = c.seen != Seen::kLeftOut;
    EXPECT_EQ(InListing(ListedWindows(), window.get()).has_value(), listed);
    EXPECT_EQ(ListedWindowOf(window.get()).has_value(), listed);
    const std::optional<ListedWindow> withCloaked =
        InListing(ListedWindows(CloakedWindows::kMarked), window.get());
    // An assertion that ends the test, because the lines below read the optional's value.
    ASSERT_EQ(withCloaked.has_value(), marked);
    const std::optional<ListedWindow> one = ListedWindowOf(window.get(), CloakedWindows::kMarked);
    ASSERT_EQ(one.has_value(), marked);
    if (marked) {
      // Asking for cloaked windows must not flag the ordinary ones: a kListed window comes back
      // with cloaked false.
      EXPECT_EQ(withCloaked->cloaked, c.seen == Seen::kOnlyMarked);
      EXPECT_EQ(one->cloaked, c.seen == Seen::kOnlyMarked);
      EXPECT_EQ(one->wholeTitle, title);
    }
  }
}

}  // namespace
