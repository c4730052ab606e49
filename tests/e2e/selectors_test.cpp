// Scripts naming their window by part of its title, by its program or by the handle a listing
// wrote, the listing with details, and bringing back every window no monitor shows, with
// Pellmora.exe run as a program of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "forms/text.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "rects.h"
#include "sleepy_window.h"
#include "test_titles.h"
#include "test_windows.h"
#include "window_text.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::Finished;
using pellmora::e2e::FrameOf;
using pellmora::e2e::LinesOf;
using pellmora::e2e::PellmoraProcess;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::Height;
using pellmora::testing::IsAt;
using pellmora::testing::Quoted;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::VisibleTitledWindows;
using pellmora::testing::Where;
using pellmora::testing::Width;
using pellmora::testing::WindowTitled;

// The size WindowTitled gives.
const int kWidth = TestWindow::Options{}.width;
const int kHeight = TestWindow::Options{}.height;

// WithProcessId, short: this file names many windows.
std::wstring Own(const std::wstring& title) {
  // The gather test later searches Pellmora's output for this process's id to recognise its own
  // windows, so titles compared there have to go through here.
  return pellmora::testing::WithProcessId(title);
}

// Adds one check to the shared runner: a run without an exit code fails here. It is an EXPECT
// because the result still has to be returned; an empty exit code then also compares unequal to
// any number a test expects.
Finished RunPellmora(const std::wstring& arguments) {
  Finished run = pellmora::e2e::RunPellmora(arguments);
  EXPECT_TRUE(run.exitCode.has_value()) << "Pellmora did not end";
  return run;
}

// " <x> <y>" for a corner at (corner, corner).
std::wstring At(int corner) {
  // The leading space lets the result be appended straight to the last argument: At(60) gives " 60
  // 60".
  return L" " + std::to_wstring(corner) + L" " + std::to_wstring(corner);
}

// Gives 0 when the call fails, which does not match the current process's id.
DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

// The file name of this test's own program, from its module rather than from its windows.
std::wstring OwnProgramFile() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring whole(path);
  // With no separator in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is kept.
  return whole.substr(whole.find_last_of(L"\\/") + 1);
}

// Changes its own copy one unit at a time, so the length stays the same and the caller's text is
// untouched.
std::wstring UpperCase(std::wstring text) {
  for (wchar_t& c : text) {
    c = static_cast<wchar_t>(std::towupper(c));
  }
  return text;
}

// Has to match the first field of the detailed listing to the letter, since it serves as a key
// there: lower-case "0x", then upper-case digits without leading zeros, so a handle of value
// 0xa04f2 gives "0xA04F2". The longest 64-bit value takes 18 characters and the final null, well
// within the buffer.
std::string HandleText(HWND window) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "0x%llX",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  return text;
}

// Splits at each tab and keeps empty fields: "a\t\tb" gives "a", "" and "b". A line without a tab
// gives one field, so the result is not empty and front() may be called on it.
std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t begin = 0;;) {
    const std::size_t end = line.find('\t', begin);
    // For the last field end is npos, and the count this gives is cut by substr at the end of the
    // line.
    fields.push_back(line.substr(begin, end - begin));
    if (end == std::string::npos) {
      return fields;
    }
    begin = end + 1;
  }
}

// What --list --details wrote, by the handle at the start of each line.
std::map<std::string, std::vector<std::string>> DetailsByHandle(const std::string& out) {
  std::map<std::string, std::vector<std::string>> details;
  for (const std::string& line : LinesOf(out)) {
    std::vector<std::string> fields = FieldsOf(line);
    // A line with the wrong number of fields fails the test but is still stored, so the later
    // comparison can show what it held.
    EXPECT_EQ(fields.size(), 8u) << line;
    // std::move is only a cast here; the vector is emptied inside the assignment, after front()
    // has been read and copied as the key. Should a handle appear twice, the later line replaces
    // the earlier one.
    details[fields.front()] = std::move(fields);
  }
  return details;
}

class Selectors : public pellmora::testing::ProgramTest {};

// Each run asks for a corner of its own, 20 further than the last, so a window that stays where an
// earlier run put it cannot pass for moved. The first two windows both match one text; the others
// are each matched by one case of the table.
TEST_F(Selectors, ContainsMovesTheFirstListedWindowWithTheTextIgnoringCase) {
  const auto upper = WindowTitled(Own(L"QUARTERLY REPORT"), 100, 100);
  const auto lower = WindowTitled(Own(L"quarterly report") + L" (copy)", 150, 150);
  const auto cyrillic = WindowTitled(Own(L"ЗАМЕТКИ"), 200, 200);
  const auto tabbed = WindowTitled(Own(L"Column\tsplit"), 250, 250);
  // Only the whole title has the text: the list shows the first 127 units.
  const auto longTitled =
      WindowTitled(L"Pellmora long " + std::wstring(130, L'z') + Own(L" tail end"), 300, 300);
  // The 14 units of "Pellmora long " and the 130 of z put the tail behind unit 144, past the 127
  // shown. The tab in it makes the search cover both the cut and the replaced tab.
  const auto longTabbed =
      WindowTitled(L"Pellmora long " + std::wstring(130, L'z') + Own(L" tail\tpicture"), 320, 320);
  const HWND pair[] = {upper->Handle(), lower->Handle()};

  // Each of the two on top in turn: the one the list shows first is the one moved.
  int corner = 40;
  for (HWND top : pair) {
    // Changes only the stacking order; position, size and activation stay as they are.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::vector<HWND> listed = VisibleTitledWindows();
    const HWND other = top == pair[0] ? pair[1] : pair[0];
    // The iterators point into the same vector, so the smaller one is the window listed earlier.
    // The order is read by the test itself, which keeps this precondition apart from what Pellmora
    // does.
    ASSERT_LT(std::ranges::find(listed, top), std::ranges::find(listed, other))
        << "the window put on top is listed first";
    // Read before the run, so that moving every match instead of the first one would show.
    const RECT otherStart = FrameOf(other);
    corner += 20;
    const Finished moved =
        RunPellmora(L"--move --contains " + Quoted(Own(L"Quarterly Report")) + At(corner));
    EXPECT_EQ(moved.exitCode, 0u) << moved.err;
    EXPECT_EQ(moved.out + moved.err, "");
    EXPECT_TRUE(IsAt(top, {corner, corner})) << Where(top);
    EXPECT_TRUE(SameRect(FrameOf(other), otherStart)) << "the later match moved too";
  }

  struct Case {
    const char* what;
    std::wstring text;
    HWND expected;  // null: no window's title contains it
  };
  // The tab is the separator of the detailed listing, and a tab in a title is written as U+2409. A
  // text copied from the list holds that sign, so it has to find the title with the real tab.
  const Case cases[] = {
      {"only in one title, other case", L"(COPY)", lower->Handle()},
      {"Cyrillic, other case", Own(L"заметки"), cyrillic->Handle()},
      {"as --list writes it, other case", Own(L"COLUMN\u2409SPLIT"), tabbed->Handle()},
      {"past what the list shows", Own(L"TAIL END"), longTitled->Handle()},
      {"as --list writes it, past what the list shows", Own(L"TAIL\u2409PICTURE"),
       longTabbed->Handle()},
      {"in no title", Own(L"no such window"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corner += 20;
    const Finished run = RunPellmora(L"--move --contains " + Quoted(c.text) + At(corner));
    if (c.expected) {
      EXPECT_EQ(run.exitCode, 0u) << run.err;
      EXPECT_TRUE(IsAt(c.expected, {corner, corner})) << Where(c.expected);
    } else {
      EXPECT_EQ(run.exitCode, 3u);
      // The message repeats the text as it was given, not in a changed case.
      EXPECT_EQ(run.err, "No window's title contains \"" + WideToUtf8(c.text) + "\"\r\n");
    }
  }

  // What is told of a window that was found names it by its title, not by the text.
  const std::string snappingTitle = WideToUtf8(Own(L"Snapping target"));
  pellmora::e2e::SleepyWindow snapping(snappingTitle, 0ms,
                                       {.placement = pellmora::e2e::Placement::kSnapped});
  // The text differs from the title in case on purpose: the message expected below can then only
  // come from the title. The window snaps to its grid instead of staying at (451, 451), which is
  // reported with exit code 5.
  const Finished snapped =
      RunPellmora(L"--move --contains " + Quoted(Own(L"snapping TARGET")) + At(451));
  EXPECT_EQ(snapped.exitCode, 5u);
  EXPECT_EQ(snapped.err,
            "The window titled \"" + snappingTitle + "\" did not move to (451, 451).\r\n");
}

// Windows of two programs are open at once; each case moves a window of one of them and checks
// that a window of the other stays.
TEST_F(Selectors, ProcessMovesAWindowOfThatProgramAndNoOther) {
  const auto own = WindowTitled(Own(L"Window of the test's program"), 300, 300);
  PellmoraProcess other(pellmora::testing::ProgramPath());
  ASSERT_TRUE(other.Started()) << "Pellmora's main window did not appear";

  // The option takes the first listed window of the program, which need not be the one made above,
  // so the expected window is looked up in the listing order.
  HWND firstOwn = nullptr;
  for (HWND window : VisibleTitledWindows()) {
    if (ProcessOf(window) == GetCurrentProcessId()) {
      firstOwn = window;
      break;
    }
  }
  ASSERT_NE(firstOwn, nullptr);

  struct Case {
    std::wstring program;
    HWND expected;
  };
  // Both names are written in another case than the files have, so a comparison that minds case
  // would find nothing.
  const Case cases[] = {
      {L"PELLMORA.exe", other.Window()},
      {UpperCase(OwnProgramFile()), firstOwn},
  };
  int corner = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.program));
    // The window watched belongs to the program that is not named in this case.
    const HWND bystander = c.expected == other.Window() ? own->Handle() : other.Window();
    const RECT bystanderStart = FrameOf(bystander);
    corner += 30;
    // The program name goes in without quotes, so it has to be free of spaces.
    const Finished run = RunPellmora(L"--move --process " + c.program + At(corner));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_TRUE(IsAt(c.expected, {corner, corner})) << Where(c.expected);
    EXPECT_TRUE(SameRect(FrameOf(bystander), bystanderStart)) << "a window of another program";
  }

  // The whole file name is compared, so "pellmora" does not stand for "Pellmora.exe", although
  // that program is running at this moment.
  const Finished none = RunPellmora(L"--move --process pellmora 1 2");
  EXPECT_EQ(none.exitCode, 3u) << "a name without its extension is no program's file name";
  EXPECT_EQ(none.err, "No window belongs to a program named \"pellmora\"\r\n");
  EXPECT_EQ(other.Close(), 0u);
}

// Compares the listing with what the test reads of the same windows through its own calls: one
// window in each state, one with a tab in its title, and one of another program.
TEST_F(Selectors, ListDetailsWritesWhatAnyProgramCanReadOfEachWindow) {
  const auto normal = WindowTitled(Own(L"Details normal"), 120, 140);
  const auto tab = WindowTitled(Own(L"Details\ttab"), 160, 180);
  const auto minimized = WindowTitled(Own(L"Details minimized"), 200, 220);
  const auto maximized = WindowTitled(Own(L"Details maximized"), 240, 260);
  ShowWindow(minimized->Handle(), SW_MINIMIZE);
  ShowWindow(maximized->Handle(), SW_MAXIMIZE);
  // Without the two states the cases below would not test what they name, so the test stops here.
  ASSERT_TRUE(IsIconic(minimized->Handle()));
  ASSERT_TRUE(IsZoomed(maximized->Handle()));
  PellmoraProcess other(pellmora::testing::ProgramPath());
  ASSERT_TRUE(other.Started()) << "Pellmora's main window did not appear";

  const Finished listed = RunPellmora(L"--list --details");
  ASSERT_EQ(listed.exitCode, 0u) << listed.err;
  const auto details = DetailsByHandle(listed.out);

  struct Case {
    HWND window;
    std::string program;
    std::string state;
    std::string title;  // as --list writes it
  };
  const std::string ownProgram = WideToUtf8(OwnProgramFile());
  const Case cases[] = {
      {normal->Handle(), ownProgram, "normal", WideToUtf8(Own(L"Details normal"))},
      {tab->Handle(), ownProgram, "normal", WideToUtf8(Own(L"Details\u2409tab"))},
      {minimized->Handle(), ownProgram, "minimized", WideToUtf8(Own(L"Details minimized"))},
      {maximized->Handle(), ownProgram, "maximized", WideToUtf8(Own(L"Details maximized"))},
      {other.Window(), "Pellmora.exe", "normal",
       WideToUtf8(pellmora::testing::CaptionOf(other.Window()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const auto line = details.find(HandleText(c.window));
    // An ASSERT, because the iterator is dereferenced below and end() must not be.
    ASSERT_NE(line, details.end()) << "no line for " << HandleText(c.window) << " in\n"
                                   << listed.out;
    // Read after the listing was written, so the windows have to stay still in between. For the
    // minimised and maximised ones, too, it is the current frame that is compared, not the one
    // they would be restored to.
    const RECT frame = FrameOf(c.window);
    // The order is that of the fields in the line, with width and height in place of the right and
    // bottom edges: a frame from (120, 140) to (420, 340) gives 120, 140, 300, 200. Comparing
    // whole vectors also catches fields that changed places.
    const std::vector<std::string> expected = {HandleText(c.window),
                                               c.program,
                                               std::to_string(frame.left),
                                               std::to_string(frame.top),
                                               std::to_string(Width(frame)),
                                               std::to_string(Height(frame)),
                                               c.state,
                                               c.title};
    EXPECT_EQ(line->second, expected);
  }
  EXPECT_EQ(other.Close(), 0u);
}

TEST_F(Selectors, HandleFromTheDetailsMovesExactlyThatWindow) {
  // Twins: only the handle tells them apart.
  const auto first = WindowTitled(Own(L"Twin"), 100, 100);
  const auto second = WindowTitled(Own(L"Twin"), 150, 150);
  const auto hidden = WindowTitled(Own(L"Hidden"), 200, 200, /*visible=*/false);
  const Finished listed = RunPellmora(L"--list --details");
  ASSERT_EQ(listed.exitCode, 0u) << listed.err;
  std::vector<std::string> twinHandles;
  // The map is sorted by the handle's text, so the twins come in an order that says nothing of
  // which was made first or lies on top.
  for (const auto& [handle, fields] : DetailsByHandle(listed.out)) {
    if (fields.back() == WideToUtf8(Own(L"Twin"))) {
      twinHandles.push_back(handle);
    }
  }
  // The keys are handles, so two entries mean two different windows with the same title.
  ASSERT_EQ(twinHandles.size(), 2u) << listed.out;

  int corner = 60;
  for (const std::string& handle : twinHandles) {
    SCOPED_TRACE(handle);
    // Finds out which twin the text stands for, as the listing's handle is the only link back to
    // the window.
    const HWND target = handle == HandleText(first->Handle()) ? first->Handle() : second->Handle();
    const HWND twin = target == first->Handle() ? second->Handle() : first->Handle();
    const RECT twinStart = FrameOf(twin);
    corner += 40;
    const Finished moved = RunPellmora(L"--move --handle " + Utf8ToWide(handle) + At(corner));
    EXPECT_EQ(moved.exitCode, 0u) << moved.err;
    EXPECT_EQ(moved.out + moved.err, "");
    EXPECT_TRUE(IsAt(target, {corner, corner})) << Where(target);
    EXPECT_TRUE(SameRect(FrameOf(twin), twinStart)) << "the twin moved";
  }

  // A window the list does not show, and one that is gone, are no listed window's handle.
  const auto gone = WindowTitled(Own(L"Gone"), 250, 250);
  const std::string goneHandle = HandleText(gone->Handle());
  DestroyWindow(gone->Handle());
  const RECT hiddenStart = FrameOf(hidden->Handle());
  for (const std::string& handle : {HandleText(hidden->Handle()), goneHandle}) {
    SCOPED_TRACE(handle);
    const Finished refused = RunPellmora(L"--move --handle " + Utf8ToWide(handle) + L" 10 10");
    // A handle that is not listed counts as a wrong command line: exit code 1 and the usage text,
    // unlike the 3 for a title or program that matches nothing.
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_TRUE(refused.err.starts_with("Pellmora: no listed window has the handle " + handle +
                                        "\r\n\r\nUsage:"))
        << refused.err;
  }
  EXPECT_TRUE(SameRect(FrameOf(hidden->Handle()), hiddenStart)) << "the hidden window moved";
}

// The work area of the only monitor, read without Pellmora.
RECT WorkArea() {
  MONITORINFO info{};
  // GetMonitorInfoW needs the size filled in beforehand, or it fails and the rectangle stays all
  // zeros.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

TEST_F(Selectors, GatherBringsBackTheWindowsNoMonitorShowsKeepingTheirSizes) {
  // A second monitor could show the windows that are placed outside the first one, and they would
  // not be lost.
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1) << "the test expects one monitor";
  const RECT work = WorkArea();

  struct Lost {
    const char* what;
    std::unique_ptr<TestWindow> window;
    POINT expected;  // where it is brought back
  };
  // Only the coordinate that lies outside is changed, and just far enough for the window to fit.
  // With a work area from (0, 0) to (1920, 1040) and a width of 300, the window at (2420, 100)
  // comes back to (1620, 100), the one at x = -800 to x = 0, and the one at y = -600 to y = 0.
  Lost lost[] = {
      {"right",
       WindowTitled(Own(L"Lost right"), work.right + 500, work.top + 100),
       {work.right - kWidth, work.top + 100}},
      {"left",
       WindowTitled(Own(L"Lost left"), work.left - 800, work.top + 150),
       {work.left, work.top + 150}},
      {"above",
       WindowTitled(Own(L"Lost above"), work.left + 200, work.top - 600),
       {work.left + 200, work.top}},
  };
  // A strip 100 pixels wide stays inside the work area, so this window is not lost and has to keep
  // its place.
  const auto partly = WindowTitled(Own(L"Partly shown"), work.right - 100, work.top + 300);
  // Off the screen as well: only their states keep them where they are.
  const auto minimized = WindowTitled(Own(L"Lost minimized"), 0, 0);
  const auto maximized = WindowTitled(Own(L"Lost maximized"), 0, 0);
  ShowWindow(minimized->Handle(), SW_MINIMIZE);
  ShowWindow(maximized->Handle(), SW_MAXIMIZE);
  // Wine parks a minimised window at the bottom of the screen, and a maximised one fills it.
  for (HWND window : {minimized->Handle(), maximized->Handle()}) {
    // The states are set first and the move comes after, because minimising and maximising choose
    // a position of their own.
    SetWindowPos(window, nullptr, work.right + 500, work.top + 250, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ASSERT_TRUE(IsIconic(minimized->Handle()));
  ASSERT_TRUE(IsZoomed(maximized->Handle()));

  // Two rectangles overlap when each begins before the other ends, on both axes; this is the
  // negation. The comparisons are strict, so a frame that only touches the edge, with frame.left
  // equal to work.right, counts as off the screen.
  const auto isOffScreen = [&](HWND window) {
    const RECT frame = FrameOf(window);
    return !(frame.left < work.right && work.left < frame.right && frame.top < work.bottom &&
             work.top < frame.bottom);
  };
  for (const Lost& l : lost) {
    ASSERT_TRUE(isOffScreen(l.window->Handle()))
        << l.what << " is to be off the screen, but is " << Where(l.window->Handle());
  }
  EXPECT_TRUE(isOffScreen(minimized->Handle())) << "minimised " << Where(minimized->Handle());
  EXPECT_TRUE(isOffScreen(maximized->Handle())) << "maximised " << Where(maximized->Handle());
  const HWND untouched[] = {partly->Handle(), minimized->Handle(), maximized->Handle()};
  // Runs parallel to untouched: the frame at index i belongs to the window at index i.
  std::vector<RECT> untouchedStart;
  for (HWND window : untouched) {
    untouchedStart.push_back(FrameOf(window));
  }

  const Finished gathered = RunPellmora(L"--gather");
  EXPECT_EQ(gathered.exitCode, 0u) << gathered.err;
  const std::vector<std::string> lines = LinesOf(gathered.out);
  for (const Lost& l : lost) {
    SCOPED_TRACE(l.what);
    const HWND window = l.window->Handle();
    EXPECT_TRUE(IsAt(window, l.expected)) << Where(window);
    EXPECT_EQ(Width(FrameOf(window)), kWidth);
    EXPECT_EQ(Height(FrameOf(window)), kHeight);
    // The form of a line is the new corner, a tab and the title, such as "(1620, 100)", a tab and
    // "Lost right" with the process id.
    const std::string line = "(" + std::to_string(l.expected.x) + ", " +
                             std::to_string(l.expected.y) + ")\t" +
                             WideToUtf8(Own(Utf8ToWide(std::string("Lost ") + l.what)));
    // Counts this one line instead of comparing the whole output, since windows of other programs
    // may have been gathered as well.
    EXPECT_EQ(std::ranges::count(lines, line), 1) << "among the lines written:\n" << gathered.out;
  }
  for (std::size_t i = 0; i < std::size(untouched); ++i) {
    EXPECT_TRUE(SameRect(FrameOf(untouched[i]), untouchedStart[i])) << Where(untouched[i]);
  }
  EXPECT_TRUE(IsIconic(minimized->Handle()));
  EXPECT_TRUE(IsZoomed(maximized->Handle()));
  // The beginnings of the titles are enough here, as they must not appear in any form.
  for (const char* title : {"Partly shown", "Lost minimized", "Lost maximized"}) {
    EXPECT_EQ(gathered.out.find(title), std::string::npos) << title << " is listed as moved";
  }

  // Nothing of the test's own is lost any more: gathering again moves none of them.
  const Finished again = RunPellmora(L"--gather");
  EXPECT_EQ(again.exitCode, 0u) << again.err;
  // Windows of other programs may still be listed, so only titles with this process's id are
  // looked for.
  EXPECT_EQ(again.out.find(std::to_string(GetCurrentProcessId())), std::string::npos) << again.out;

  // From a shortcut nobody reads the lines: the window comes back all the same, and no box waits
  // for a click.
  if (!GetConsoleWindow()) {
    const auto fromShortcut = WindowTitled(Own(L"Lost from a shortcut"), work.right + 500, 120);
    int boxes = 0;
    // The callback looks for message boxes while the program runs. One that appears is counted and
    // clicked away, so the run can end and the test fails on the count instead of hanging on the
    // box.
    const Finished quiet =
        pellmora::e2e::RunPellmora(L"--gather", pellmora::e2e::Streams::kNone, [&](DWORD id) {
          for (HWND window : pellmora::testing::TopLevelWindowsOf(id)) {
            if (HWND ok = pellmora::e2e::ButtonTitled(window, L"&OK");
                ok && IsWindowVisible(window)) {
              ++boxes;
              PostMessageW(ok, BM_CLICK, 0, 0);
              // Waits until the box is gone, so that the next look does not count it again.
              pellmora::e2e::WaitFor([&] { return !IsWindow(window); });
            }
          }
        });
    EXPECT_EQ(quiet.exitCode, 0u);
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(IsAt(fromShortcut->Handle(), {work.right - kWidth, 120}))
        << Where(fromShortcut->Handle());
  }
}

// A window procedure that keeps the window where it is.
LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) {
    // This message comes before the change and its structure may be altered. With SWP_NOMOVE added
    // the new x and y are ignored, while size and stacking order can still change, so only the
    // window's place afterwards shows that the move was refused.
    reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOMOVE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A lost window that does not answer gets its move posted, one that stays lost is told, one that
// lands on the screen elsewhere than asked (it snaps to a grid) is brought back all the same; the
// others are brought back too, and the exit code is that of the worst, in either order.
TEST_F(Selectors, GatherTellsEachLostWindowThatDidNotMoveAndGoesOn) {
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1) << "the test expects one monitor";
  const RECT work = WorkArea();
  using pellmora::e2e::Placement;
  struct Stuck {
    const char* what;
    Placement placement;
  };
  // A window that does not answer gives 4 and one that did not move gives 5. With both, 5 is
  // expected whichever is listed first, so neither the first nor the last result may simply win.
  struct Case {
    std::vector<Stuck> stuck;  // the first is listed first
    DWORD exitCode;
  };
  const Case cases[] = {
      {{{"asleep", Placement::kAsAsked}}, 4},
      {{{"refusing", Placement::kRefused}}, 5},
      {{{"snapping", Placement::kSnapped}}, 0},
      {{{"asleep", Placement::kAsAsked}, {"refusing", Placement::kRefused}}, 5},
      {{{"refusing", Placement::kRefused}, {"asleep", Placement::kAsAsked}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stuck.front().what << " first, " << c.stuck.size());
    // These two own the windows of one case and are destroyed at its end, so the next case starts
    // without them.
    std::vector<std::unique_ptr<pellmora::e2e::SleepyWindow>> sleepy;
    std::vector<std::unique_ptr<TestWindow>> refusing;
    // windows, titles and expected share the index of c.stuck. The loop below runs backwards and
    // inserts at the front, which keeps them in step.
    std::vector<HWND> windows;
    std::vector<std::string> titles;
    std::vector<POINT> expected;
    int column = 0;
    // Made in reverse, so that the first is listed first.
    for (auto s = c.stuck.rbegin(); s != c.stuck.rend(); ++s) {
      const std::wstring title = Own(L"Lost and " + Utf8ToWide(s->what));
      // Below the screen, on the snapping grid, so that it lands there.
      const int below = (work.bottom / pellmora::e2e::kSnapGrid + 2) * pellmora::e2e::kSnapGrid;
      const int left = 300 + 400 * column++;
      HWND handle = nullptr;
      if (s->placement == Placement::kRefused) {
        // Refuses only once it is off the screen.
        refusing.push_back(WindowTitled(title, left, below));
        handle = refusing.back()->Handle();
        // Done after the window has been made at its place, because from here on it refuses moves
        // by the test as well.
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefusingProc));
      } else {
        sleepy.push_back(std::make_unique<pellmora::e2e::SleepyWindow>(
            WideToUtf8(title), pellmora::e2e::kUntilWoken,
            pellmora::e2e::Behaviour{.placement = s->placement}));
        handle = sleepy.back()->Handle();
        SetWindowPos(handle, nullptr, left, below, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      ASSERT_TRUE(IsAt(handle, {left, below})) << Where(handle);
      // Only y changes: the window comes up until its lower edge meets that of the work area. With
      // a bottom of 1040 and a height of 200 that is y = 840.
      const POINT asked{left, work.bottom - Height(FrameOf(handle))};
      // Were the asked y on the grid, the snapping window would land exactly there and its case
      // would show nothing.
      ASSERT_NE(asked.y % pellmora::e2e::kSnapGrid, 0) << "the snapping window would land there";
      windows.insert(windows.begin(), handle);
      titles.insert(titles.begin(), WideToUtf8(title));
      expected.insert(expected.begin(), asked);
    }
    // An ordinary lost window that has to come back in every case, whatever the stuck ones do.
    const auto lost = WindowTitled(Own(L"Lost beside"), work.right + 400, work.top + 50);
    // They fall asleep only now, since placing and checking them above needs windows that answer.
    // The search goes by handle because sleepy has the order of creation and leaves out the
    // refusing ones.
    for (std::size_t i = 0; i < c.stuck.size(); ++i) {
      if (c.stuck[i].placement == Placement::kAsAsked) {
        for (const auto& window : sleepy) {
          if (window->Handle() == windows[i]) {
            window->FallAsleep();
          }
        }
      }
    }

    const Finished gathered = RunPellmora(L"--gather");
    EXPECT_EQ(gathered.exitCode, c.exitCode) << gathered.err;
    // Collects the exact error output in listing order, so a missing, additional or misplaced
    // message fails the comparison below.
    std::string told;
    for (std::size_t i = 0; i < c.stuck.size(); ++i) {
      const std::string at =
          "(" + std::to_string(expected[i].x) + ", " + std::to_string(expected[i].y) + ")";
      switch (c.stuck[i].placement) {
        case Placement::kAsAsked:
          told += "The window titled \"" + titles[i] +
                  "\" does not answer; it moves as soon as it does.\r\n";
          break;
        case Placement::kRefused:
          told += "The window titled \"" + titles[i] + "\" did not move to " + at + ".\r\n";
          break;
        // Back on the screen is enough: nothing is added to the expected errors, and the line
        // written has to name the corner where the window really is, not the one asked for.
        case Placement::kSnapped: {
          const RECT frame = FrameOf(windows[i]);
          EXPECT_NE(frame.top, expected[i].y) << "it snapped";
          EXPECT_EQ(std::ranges::count(LinesOf(gathered.out), "(" + std::to_string(frame.left) +
                                                                  ", " + std::to_string(frame.top) +
                                                                  ")\t" + titles[i]),
                    1)
              << "written where it is:\n"
              << gathered.out;
          break;
        }
        case Placement::kSlow:
          break;
      }
    }
    EXPECT_EQ(gathered.err, told);
    EXPECT_EQ(
        std::ranges::count(LinesOf(gathered.out), "(" + std::to_string(work.right - kWidth) + ", " +
                                                      std::to_string(work.top + 50) + ")\t" +
                                                      WideToUtf8(Own(L"Lost beside"))),
        1)
        << gathered.out;
    for (std::size_t i = 0; i < c.stuck.size(); ++i) {
      // A move that was refused or is only waiting must not be reported as done.
      if (c.stuck[i].placement != Placement::kSnapped) {
        EXPECT_EQ(gathered.out.find(titles[i]), std::string::npos) << "told as moved";
      }
      if (c.stuck[i].placement == Placement::kAsAsked) {
        for (const auto& window : sleepy) {
          if (window->Handle() == windows[i]) {
            // Had the window woken during the run, it could have answered, and the case would no
            // longer test one that is asleep.
            EXPECT_FALSE(window->Overslept()) << "it woke up before Pellmora ended";
            window->WakeUp();
          }
        }
        // The posted move is handled only after the window wakes, at a moment the test does not
        // control, so it is waited for.
        EXPECT_TRUE(pellmora::e2e::WaitFor([&] { return IsAt(windows[i], expected[i]); }))
            << "the posted move did not land: " << Where(windows[i]);
      }
    }
  }
}

}  // namespace
