/*
 * Checks the main window's list against real top-level windows. Windows meant for the first list
 * are made before Build(), which runs the base fixture's set-up; later ones need a click on the
 * refresh button. Entries are then looked up by window handle through IndexOf, where -1 means not
 * listed, because titles may be cut or equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "test_windows.h"
#include "windows/window_listing.h"

namespace {

using pellmora::testing::TestWindow;
using pellmora::testing::TopLevelWindowsTitled;

// Windows that exist before the main window is built, so that its first list sees them.
class WindowListTest : public MainWindowTest {
 protected:
  // Empty on purpose: GoogleTest calls this before the test body, when the body's windows do not
  // exist yet. Each test calls Build() itself, and form_ is used only after that.
  void SetUp() override {}
  void Build() { MainWindowTest::SetUp(); }
};

TEST_F(WindowListTest, ListsVisibleTitledWindowsOnly) {
  TestWindow titled({.ansiTitle = "Pellmora list test: visible"});
  TestWindow hidden({.ansiTitle = "Pellmora list test: hidden", .visible = false});
  TestWindow untitled({.ansiTitle = ""});
  Build();

  EXPECT_EQ(IndexOf(hidden.Handle()), -1);
  EXPECT_EQ(IndexOf(untitled.Handle()), -1);
  // Other programs' windows are listed too, so the whole list is searched for empty entries, not
  // just this test's windows.
  for (int i = 0; i < form_->ListBoxWindows.Count(); ++i) {
    EXPECT_FALSE(form_->ListBoxWindows.ItemText(i).empty());
  }
  const int entry = IndexOf(titled.Handle());
  ASSERT_NE(entry, -1);
  EXPECT_EQ(form_->ListBoxWindows.ItemText(entry), L"Pellmora list test: visible");
}

// Each entry shows the title in its own characters, cut to 127 UTF-16 units and never between
// the halves of a surrogate pair, and keeps the whole title for finding the window again.
TEST_F(WindowListTest, ShowsTitlesInTheirOwnCharactersAndKeepsTheWholeTitle) {
  const std::wstring emoji = L"\U0001F600";
  struct Case {
    const char* what;
    std::wstring title;
    std::wstring shown;
  };
  const std::wstring longAscii = L"Pellmora long title " + std::wstring(180, L'x');
  // The emoji's first half is unit 127 of the title: the entry ends before it.
  const std::wstring cutInEmoji = L"Pellmora cut " + std::wstring(113, L'c') + emoji + L"tail";
  // The prefix is 14 units and the filler 111, so the emoji takes units 126 and 127 and the cut
  // falls right after it. With 13 and 113, as in the case above, it would take 127 and 128, and
  // only 126 units are shown.
  const std::wstring emojiFits = L"Pellmora fits " + std::wstring(111, L'f') + emoji + L"tail";
  const std::wstring exact127 = L"Pellmora exact " + std::wstring(112, L'e');
  const Case cases[] = {
      {"127 units, whole", exact127, exact127},
      {"128 units", exact127 + L"Y", exact127},
      {"Cyrillic", L"Привет мир - Заметки", L"Привет мир - Заметки"},
      {"Japanese", L"日本語のタイトル - メモ帳", L"日本語のタイトル - メモ帳"},
      {"emoji", L"Smile " + emoji + L" here", L"Smile " + emoji + L" here"},
      {"look-alikes in the ANSI code page", L"Łódź ∞", L"Łódź ∞"},
      {"line break", L"First line\r\nsecond line", L"First line\r\nsecond line"},
      {"longer than an entry", longAscii, longAscii.substr(0, 127)},
      {"cut between the halves of a pair", cutInEmoji, cutInEmoji.substr(0, 126)},
      {"a pair just inside", emojiFits, emojiFits.substr(0, 127)},
  };
  std::vector<std::unique_ptr<TestWindow>> windows;
  for (const Case& c : cases) {
    // Made without a title and then named through the wide call, so that characters outside the
    // ANSI code page reach the window unchanged.
    windows.push_back(std::make_unique<TestWindow>(TestWindow::Options{.ansiTitle = ""}));
    SetWindowTextW(windows.back()->Handle(), c.title.c_str());
  }
  Build();

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const int index = IndexOf(windows[i]->Handle());
    ASSERT_NE(index, -1);
    EXPECT_EQ(form_->ListBoxWindows.ItemText(index), cases[i].shown);
    // Entries() runs parallel to the list box: the same index gives the shown text there and the
    // whole title here.
    EXPECT_EQ(form_->Entries()[static_cast<std::size_t>(index)].wholeTitle, cases[i].title);
  }
}

// Equal titles leave only the handles to tell the twins apart. They are gathered in list order and
// compared with the order in which TopLevelWindowsTitled finds them, so neither order is written
// into the test.
TEST_F(WindowListTest, KeepsEqualTitlesInEnumerationOrder) {
  const std::string title = "Pellmora twin window";
  TestWindow first({.ansiTitle = title});
  TestWindow second({.ansiTitle = title});
  Build();

  std::vector<HWND> twinsInList;
  for (HWND window : ListedHandles()) {
    if (window == first.Handle() || window == second.Handle()) {
      twinsInList.push_back(window);
    }
  }
  EXPECT_EQ(twinsInList, TopLevelWindowsTitled(title));
  EXPECT_EQ(twinsInList.size(), 2u);
}

// The list is filled while the main window is being built, and is not filled again by showing it;
// the click is what brings the window in.
TEST_F(WindowListTest, TheFirstListLacksTheMainWindowAndRefreshAddsIt) {
  Build();
  EXPECT_EQ(IndexOf(form_->Handle()), -1);

  form_->Show();
  form_->ButtonRefreshWindows.Click();
  const int index = IndexOf(form_->Handle());
  ASSERT_NE(index, -1);
  EXPECT_EQ(form_->ListBoxWindows.ItemText(index), L"Veltrano - Pellmora");
}

// The selection is confirmed before the refresh, so that -1 afterwards shows it was cleared and
// not that it was never set.
TEST_F(WindowListTest, RefreshSeesNewWindowsAndClearsTheSelection) {
  TestWindow existing({.ansiTitle = "Pellmora refresh test: existing"});
  Build();
  const int existingIndex = IndexOf(existing.Handle());
  ASSERT_NE(existingIndex, -1);
  form_->ListBoxWindows.SetSelectedIndex(existingIndex);
  ASSERT_EQ(form_->ListBoxWindows.SelectedIndex(), existingIndex);

  TestWindow added({.ansiTitle = "Pellmora refresh test: added"});
  form_->ButtonRefreshWindows.Click();

  EXPECT_EQ(form_->ListBoxWindows.SelectedIndex(), -1);
  EXPECT_NE(IndexOf(existing.Handle()), -1);
  EXPECT_NE(IndexOf(added.Handle()), -1);
}

}  // namespace
