// Windows titled in the scripts most desktops have: Cyrillic, Japanese, an emoji, a line break,
// a title longer than a list entry. What the list shows, what --list writes and what --move
// takes, with Pellmora.exe run as a program of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "core/window_details.h"
#include "forms/text.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "rects.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::Finished;
using pellmora::e2e::LinesOf;
using pellmora::e2e::PellmoraProcess;
using pellmora::e2e::RunPellmora;
using pellmora::e2e::WaitFor;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::IsAt;
using pellmora::testing::Quoted;
using pellmora::testing::TestWindow;
using pellmora::testing::WindowTitled;
using pellmora::testing::WithProcessId;

std::wstring ProcessId() {
  return std::to_wstring(GetCurrentProcessId());
}

struct Titled {
  const char* what;
  std::wstring title;   // the window's whole title
  std::wstring shown;   // what the list shows: at most 127 UTF-16 units
  std::string written;  // what --list writes, UTF-8
};

// A line of 140 UTF-16 units whose emoji straddles the list's cut after 127: the entry stops
// before it, at 126 units.
std::wstring LongTitle() {
  std::wstring title = WithProcessId(L"Pellmora long title") + L" ";
  title.resize(126, L'x');
  title += L"\U0001F600";
  title.resize(140, L'y');
  return title;
}

// A line of 140 UTF-16 units with a tab in what the list shows of it, cut after 127.
std::wstring LongTitleWithATab() {
  std::wstring title = WithProcessId(L"Pellmora long\ttitle") + L" ";
  title.resize(140, L'w');
  return title;
}

class Titles : public pellmora::testing::ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    const std::wstring cyrillic = WithProcessId(L"Привет мир - Заметки");
    const std::wstring japanese = WithProcessId(L"日本語のタイトル - メモ帳");
    const std::wstring emoji = WithProcessId(L"Smile \U0001F600 here");
    const std::wstring lineBreak = WithProcessId(L"First line\r\nsecond line");
    const std::wstring longTitle = LongTitle();
    const std::wstring longTabbed = LongTitleWithATab();
    std::wstring longTabbedWritten = longTabbed.substr(0, 127);
    longTabbedWritten[longTabbedWritten.find(L'\t')] = L'\u2409';
    const std::wstring byteOrderMark = WithProcessId(L"\uFEFFByte order mark first");
    const std::wstring separators = WithProcessId(L"Next\u0085line\u2028and\u2029paragraph");
    cases_ = {
        // A reader that drops a byte-order mark at the start of the text keeps the picture.
        {"U+FEFF first", byteOrderMark, byteOrderMark,
         "\xE2\x90\xA2" + WideToUtf8(byteOrderMark.substr(1))},
        {"U+0085, U+2028, U+2029", separators, separators,
         WideToUtf8(WithProcessId(L"Next\u2424line\u23CEand\u204Bparagraph"))},
        {"Cyrillic", cyrillic, cyrillic, WideToUtf8(cyrillic)},
        {"Japanese", japanese, japanese, WideToUtf8(japanese)},
        {"emoji", emoji, emoji, WideToUtf8(emoji)},
        {"line break", lineBreak, lineBreak,
         WideToUtf8(WithProcessId(L"First line\u240D\u240Asecond line"))},
        {"140 units", longTitle, longTitle.substr(0, 126), WideToUtf8(longTitle.substr(0, 126))},
        {"140 units, a tab among the first 127", longTabbed, longTabbed.substr(0, 127),
         WideToUtf8(longTabbedWritten)},
    };
    for (std::size_t i = 0; i < cases_.size(); ++i) {
      const int offset = static_cast<int>(i) * 100;
      windows_.push_back(WindowTitled(cases_[i].title, 1000 + offset / 2, 400 + offset));
    }
  }

  std::vector<Titled> cases_;
  std::vector<std::unique_ptr<TestWindow>> windows_;
};

TEST_F(Titles, TheListShowsEachTitleAndMovesItsWindow) {
  PellmoraProcess program(pellmora::testing::ProgramPath());
  ASSERT_TRUE(program.Started()) << "Pellmora's main window did not appear";
  ASSERT_TRUE(program.BringToFront());
  const std::vector<std::wstring> entries = program.ListEntries();

  // The fields keep their defaults: each window in turn goes to (10, 10).
  for (std::size_t i = 0; i < cases_.size(); ++i) {
    SCOPED_TRACE(cases_[i].what);
    const auto entry = std::ranges::find(entries, cases_[i].shown);
    ASSERT_NE(entry, entries.end()) << "listed as " << WideToUtf8(cases_[i].shown);
    const auto index = static_cast<WPARAM>(entry - entries.begin());
    SendMessageW(program.Controls().list, LB_SETCURSEL, index, 0);
    ASSERT_TRUE(pellmora::e2e::Click(program.Controls().move));
    EXPECT_TRUE(WaitFor([&] {
      return IsAt(windows_[i]->Handle(), {10, 10});
    })) << "the window of the selected entry moved";
    for (std::size_t later = i + 1; later < cases_.size(); ++later) {
      EXPECT_FALSE(IsAt(windows_[later]->Handle(), {10, 10})) << cases_[later].what << " moved";
    }
  }
  EXPECT_EQ(program.Close(), 0u);
}

TEST_F(Titles, ListWritesEachTitleOnOneLineAndMoveTakesItBack) {
  const Finished listed = RunPellmora(L"--list");
  ASSERT_EQ(listed.exitCode, 0u) << listed.out << listed.err;
  const std::vector<std::string> lines = LinesOf(listed.out);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "one title a line: " << line;
  }

  int corner = 100;
  for (std::size_t i = 0; i < cases_.size(); ++i) {
    const Titled& c = cases_[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::ranges::count(lines, c.written), 1) << "written as " << c.written;
    // The title as it is, as the list shows it (when cut) and as --list wrote it.
    std::vector<std::wstring> names = {c.title, Utf8ToWide(c.written)};
    if (c.shown != c.title) {
      names.push_back(c.shown);
    }
    for (const std::wstring& name : names) {
      SCOPED_TRACE(WideToUtf8(name));
      corner += 10;
      const std::wstring at = std::to_wstring(corner);
      const Finished moved = RunPellmora(L"--move " + Quoted(name) + L" " + at + L" " + at);
      EXPECT_EQ(moved.exitCode, 0u) << moved.err;
      EXPECT_TRUE(IsAt(windows_[i]->Handle(), {corner, corner})) << "the window moved";
    }
  }
}

// Titles that --list writes alike: a title that is some window's whole title names that window,
// also when another window, listed first, has a cut title or a written title that reads the
// same; the other one is named by its handle.
TEST_F(Titles, AWholeTitleNamesItsWindowBeforeAnEarlierOneThatReadsTheSame) {
  const std::wstring id = ProcessId();
  std::wstring exact127 = L"Pellmora exact " + id + L" ";
  exact127.resize(127, L'f');
  struct Case {
    const char* what;
    std::wstring exact;    // the title typed
    std::wstring earlier;  // a title of a window listed before it that reads the same
  };
  const Case cases[] = {
      {"127 units, and 128", exact127, exact127 + L"Y"},
      {"U+FFFD, and a lone surrogate", L"Pellmora Amb \xFFFD " + id, L"Pellmora Amb \xD800 " + id},
      {"a lone surrogate, and U+FFFD", L"Pellmora Lone \xDC01 " + id,
       L"Pellmora Lone \xFFFD " + id},
      {"a control picture, and its control character", L"Pellmora picture a\u240Ab " + id,
       L"Pellmora picture a\nb " + id},
  };
  int corner = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<TestWindow> exact = WindowTitled(c.exact, 900, 300);
    // Made last, so listed first.
    const std::unique_ptr<TestWindow> earlier = WindowTitled(c.earlier, 950, 350);
    const RECT earlierStart = pellmora::testing::FrameOf(earlier->Handle());
    ++corner;
    const std::wstring at = L" " + std::to_wstring(corner) + L" " + std::to_wstring(corner);

    const Finished moved = RunPellmora(L"--move " + Quoted(c.exact) + at);
    EXPECT_EQ(moved.exitCode, 0u) << moved.err;
    EXPECT_TRUE(IsAt(exact->Handle(), {corner, corner})) << "the window with the whole title";
    EXPECT_TRUE(
        pellmora::testing::SameRect(pellmora::testing::FrameOf(earlier->Handle()), earlierStart));

    ++corner;
    const Finished byHandle =
        RunPellmora(L"--move --handle " +
                    Utf8ToWide(pellmora::core::FormatHandle(
                        reinterpret_cast<std::uintptr_t>(earlier->Handle()))) +
                    L" " + std::to_wstring(corner) + L" " + std::to_wstring(corner));
    EXPECT_EQ(byHandle.exitCode, 0u) << byHandle.err;
    EXPECT_TRUE(IsAt(earlier->Handle(), {corner, corner})) << "the earlier one, by its handle";
  }
}

// A window closed and opened again under the same title is the target of its old entry, whatever
// the ANSI code page can write of the title. Runs under the Japanese locale too.
TEST(ReopenedTitles, AnEntryMovesTheWindowOpenedAgainWithItsTitle) {
  const std::wstring id = ProcessId();
  const std::wstring titles[] = {
      L"\u65E5\u672C\u8A9E\u30BF\u30A4\u30C8\u30EB " + id,
      L"\u041F\u0440\u0438\u0432\u0435\u0442 " + id,
      L"\u00DCn\u00EFc\u00F6d\u00E9 Latin " + id,
      L"Reopen Ascii " + id,
  };
  std::vector<std::unique_ptr<TestWindow>> windows;
  for (const std::wstring& title : titles) {
    windows.push_back(WindowTitled(title, 1000, 400));
  }
  PellmoraProcess program(pellmora::testing::ProgramPath());
  ASSERT_TRUE(program.Started()) << "Pellmora's main window did not appear";
  const std::vector<std::wstring> entries = program.ListEntries();
  windows.clear();
  for (const std::wstring& title : titles) {
    windows.push_back(WindowTitled(title, 1000, 400));
  }

  int corner = 20;
  for (std::size_t i = 0; i < std::size(titles); ++i) {
    SCOPED_TRACE(WideToUtf8(titles[i]));
    const auto entry = std::ranges::find(entries, titles[i]);
    ASSERT_NE(entry, entries.end());
    SendMessageW(program.Controls().list, LB_SETCURSEL,
                 static_cast<WPARAM>(entry - entries.begin()), 0);
    corner += 10;
    const std::wstring at = std::to_wstring(corner);
    SendMessageW(program.Controls().left, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(at.c_str()));
    SendMessageW(program.Controls().top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(at.c_str()));
    PostMessageW(program.Controls().move, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([&] {
      return IsAt(windows[i]->Handle(), {corner, corner});
    })) << "the window opened again moved";
    EXPECT_TRUE(program.HandlesQueuedMessages());
    EXPECT_TRUE(program.Dialogs().empty()) << "a message was shown";
  }
  EXPECT_EQ(program.Close(), 0u);
}

// Under a code page of double-byte characters, where the ANSI interface cuts a title after
// 127 bytes: 63 characters and half of one. Registered to run under the Japanese locale.
TEST(JapaneseCodePage, ShowsA64CharacterTitleWhole) {
  if (!std::getenv("PELLMORA_WINE_LOCALE")) {
    GTEST_SKIP() << "runs under the Japanese locale only (the e2e_tests_ja test)";
  }
  ASSERT_EQ(GetACP(), 932u) << "Wine does not run with the Japanese code page: is the "
                               "ja_JP.UTF-8 locale there (scripts/setup-debian.sh makes it)?";
  std::wstring title = L"漢字の題名";
  for (const wchar_t digit : ProcessId()) {
    title += static_cast<wchar_t>(L"〇一二三四五六七八九"[digit - L'0']);
  }
  title.resize(64, L'語');
  const std::unique_ptr<TestWindow> window = WindowTitled(title, 1000, 400);

  PellmoraProcess program(pellmora::testing::ProgramPath());
  ASSERT_TRUE(program.Started()) << "Pellmora's main window did not appear";
  const std::vector<std::wstring> entries = program.ListEntries();
  EXPECT_NE(std::ranges::find(entries, title), entries.end()) << "listed whole";
  EXPECT_EQ(program.Close(), 0u);

  const Finished listed = RunPellmora(L"--list");
  EXPECT_EQ(std::ranges::count(LinesOf(listed.out), WideToUtf8(title)), 1)
      << listed.out << listed.err;
  const Finished moved = RunPellmora(L"--move " + Quoted(title) + L" 30 40");
  EXPECT_EQ(moved.exitCode, 0u) << moved.err;
  EXPECT_TRUE(IsAt(window->Handle(), {30, 40}));
}

}  // namespace
