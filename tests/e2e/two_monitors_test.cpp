// Which monitor Pellmora puts a window on when there are two side by side, the first (the primary
// one) the taller: a lost window comes back to the nearest, a normal line goes back to either
// monitor (to the nearest when neither shows its frame), a maximised line is maximised on the
// monitor its frame lies on most, "Move window" moves to either, and the listing writes frames on
// either as they are. The tests skip on a desktop of any other number of monitors (the harness
// runs them on one of two).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "details_line.h"
#include "forms/text.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "rects.h"
#include "temp_file.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::DetailsLine;
using pellmora::e2e::Finished;
using pellmora::e2e::HandleText;
using pellmora::e2e::LinesOf;
using pellmora::e2e::OwnProgramFile;
using pellmora::e2e::TempFile;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::Frame;
using pellmora::testing::FrameOf;
using pellmora::testing::Height;
using pellmora::testing::Quoted;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::Where;
using pellmora::testing::Width;
using pellmora::testing::WithProcessId;

std::unique_ptr<TestWindow> WindowTitled(const std::wstring& title, const RECT& frame) {
  return std::make_unique<TestWindow>(TestWindow::Options{.title = title,
                                                          .left = frame.left,
                                                          .top = frame.top,
                                                          .width = Width(frame),
                                                          .height = Height(frame)});
}

Finished RunPellmora(const std::wstring& arguments) {
  Finished run = pellmora::e2e::RunPellmora(arguments);
  EXPECT_TRUE(run.exitCode.has_value()) << "Pellmora did not end";
  return run;
}

struct Monitor {
  HMONITOR handle;
  RECT frame;
  RECT work;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(found);
  const Monitor m{monitor, info.rcMonitor, info.rcWork};
  // The primary one first.
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    monitors.insert(monitors.begin(), m);
  } else {
    monitors.push_back(m);
  }
  return TRUE;
}

// The monitors are read without Pellmora, each test on its own: first_ the primary one, second_
// the one to its right.
class TwoMonitors : public pellmora::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (GetSystemMetrics(SM_CMONITORS) != 2) {
      GTEST_SKIP() << "the desktop has " << GetSystemMetrics(SM_CMONITORS) << " monitors, not 2";
    }
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    ASSERT_EQ(monitors.size(), 2u);
    first_ = monitors[0];
    second_ = monitors[1];
    ASSERT_EQ(second_.frame.left, first_.frame.right) << "the second is not right of the first";
    ASSERT_GT(Height(first_.frame), Height(second_.frame)) << "the first is not the taller";
  }

  Monitor first_{};
  Monitor second_{};
};

// Each lost window goes to the monitor nearest to it, also where the desktop's bounding box has
// a corner that no monitor shows (below the shorter one), keeping its size.
TEST_F(TwoMonitors, GatherBringsALostWindowToTheNearestMonitor) {
  const RECT first = first_.work;
  const RECT second = second_.work;
  struct Case {
    const char* what;
    RECT lost;
    POINT expected;  // its top-left corner afterwards
  };
  const Case cases[] = {
      {"past the right edge of the second",
       Frame(second.right + 400, second.top + 100, 300, 200),
       {second.right - 300, second.top + 100}},
      {"below the first",
       Frame(first.left + 200, first.bottom + 300, 320, 240),
       {first.left + 200, first.bottom - 240}},
      // Beside the first's lower part, just below the second: nearer to the second.
      {"below the second, beside the first",
       Frame(second.left + 250, second.bottom + 40, 280, 150),
       {second.left + 250, second.bottom - 150}},
  };
  std::vector<std::unique_ptr<TestWindow>> windows;
  for (const Case& c : cases) {
    windows.push_back(WindowTitled(WithProcessId(L"Lost " + Utf8ToWide(c.what)), c.lost));
    const RECT frame = FrameOf(windows.back()->Handle());
    ASSERT_EQ(MonitorFromRect(&frame, MONITOR_DEFAULTTONULL), nullptr)
        << c.what << " is to be off both monitors, but is " << Where(windows.back()->Handle());
  }

  const Finished gathered = RunPellmora(L"--gather");
  EXPECT_EQ(gathered.exitCode, 0u) << gathered.err;
  const std::vector<std::string> lines = LinesOf(gathered.out);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const HWND window = windows[i]->Handle();
    EXPECT_TRUE(
        SameRect(FrameOf(window), Frame(c.expected.x, c.expected.y, Width(c.lost), Height(c.lost))))
        << Where(window);
    const std::string line = "(" + std::to_string(c.expected.x) + ", " +
                             std::to_string(c.expected.y) + ")\t" +
                             WideToUtf8(WithProcessId(L"Lost " + Utf8ToWide(c.what)));
    EXPECT_EQ(std::ranges::count(lines, line), 1) << "among the lines written:\n" << gathered.out;
  }
}

// The maximised frame of a line names its monitor by where most of it lies, not by its top-left
// corner nor by its middle; the window keeps its own normal frame. Each window's normal frame is
// on the monitor it is to be maximised on already: moved there and maximised at once, a window
// of Wine's without a window manager may take the move's late notice from X for the user's own
// and leave the maximised state (bringing a normal frame onto the monitor is tested on one
// monitor, in a virtual desktop).
TEST_F(TwoMonitors, RestoreMaximisesOnTheMonitorTheFrameLiesOnMost) {
  const RECT first = first_.work;
  const RECT second = second_.work;
  struct Case {
    const char* what;
    RECT normal;     // the window's own normal frame, on the monitor it is to be maximised on
    RECT maximized;  // the maximised frame of its line
    const Monitor& expected;
  };
  const RECT onTheFirst = Frame(first.left + 130, first.top + 140, 360, 250);
  const RECT onTheSecond = Frame(second.left + 100, second.top + 120, 380, 260);
  const Case cases[] = {
      {"on the second",
       onTheSecond,
       {second.left - 8, second.top - 8, second.right + 8, second.bottom + 8},
       second_},
      // Its top-left corner on the first, most of it on the second.
      {"across both, most on the second",
       onTheSecond,
       {first.right - 400, second.top, second.right, second.bottom},
       second_},
      {"across both, most on the first",
       onTheFirst,
       {first.left, first.top, second.left + 300, first.bottom},
       first_},
      // Its middle on the second, but the second is shorter: more of it lies on the first.
      {"across both, its middle on the second, most on the first",
       onTheFirst,
       {second.left - 900, first.top, second.left + 1000, first.bottom},
       first_},
  };
  const std::string program = OwnProgramFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring title = WithProcessId(L"Maximised " + Utf8ToWide(c.what));
    const auto window = WindowTitled(title, c.normal);
    const HWND w = window->Handle();
    const TempFile layout(DetailsLine(HandleText(w), program, c.maximized, "maximized", title) +
                          "\r\n");

    const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_TRUE(IsZoomed(w)) << Where(w);
    EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), c.expected.handle) << Where(w);

    const Finished again = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(again.exitCode, 0u) << again.err;
    EXPECT_EQ(again.out + again.err, "") << "maximised where its line says, it is left alone";

    ShowWindow(w, SW_RESTORE);
    const RECT normal = FrameOf(w);
    EXPECT_EQ(Width(normal), Width(c.normal)) << Where(w);
    EXPECT_EQ(Height(normal), Height(c.normal)) << Where(w);
    EXPECT_TRUE(SameRect(normal, c.normal)) << "un-maximised: " << Where(w);
  }
}

// A normal line is put back where it was saved on whichever monitor shows it, size and all; one
// whose frame neither monitor shows (its monitor is gone) comes back inside the nearest one's work
// area with its saved size, as --gather brings it back.
TEST_F(TwoMonitors, RestorePutsNormalFramesBackOnEitherMonitor) {
  const RECT first = first_.work;
  const RECT second = second_.work;
  struct Case {
    const char* what;
    RECT saved;     // the frame of its line
    RECT expected;  // where it is put back
  };
  const RECT onTheSecond = Frame(second.left + 200, second.top + 150, 340, 230);
  const RECT acrossBoth = Frame(second.left - 150, second.top + 300, 320, 210);
  const Case cases[] = {
      {"on the second", onTheSecond, onTheSecond},
      {"across both", acrossBoth, acrossBoth},
      {"past the right edge of the second", Frame(second.right + 300, second.top + 100, 300, 200),
       Frame(second.right - 300, second.top + 100, 300, 200)},
      // Where the desktop's bounding box has a corner that no monitor shows: nearer to the second.
      {"below the second, beside the first", Frame(second.left + 250, second.bottom + 40, 280, 150),
       Frame(second.left + 250, second.bottom - 150, 280, 150)},
      {"left of the first", Frame(first.left - 700, first.top + 200, 310, 220),
       Frame(first.left, first.top + 200, 310, 220)},
  };
  const std::string program = OwnProgramFile();
  std::vector<std::unique_ptr<TestWindow>> windows;
  std::string layout;
  std::string expectedLines;
  int offset = 0;
  for (const Case& c : cases) {
    const std::wstring title = WithProcessId(L"Put back " + Utf8ToWide(c.what));
    // Each starts on the first monitor, of another size.
    offset += 40;
    windows.push_back(
        WindowTitled(title, Frame(first.left + offset, first.top + offset, 260, 170)));
    const HWND w = windows.back()->Handle();
    layout += DetailsLine(HandleText(w), program, c.saved, "normal", title) + "\r\n";
    expectedLines += DetailsLine(HandleText(w), program, c.expected, "normal", title) + "\r\n";
  }
  const TempFile file(layout);

  const Finished run = RunPellmora(L"--restore " + Quoted(file.Path()));
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(run.out, expectedLines) << "each line as --list --details writes it afterwards";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const HWND w = windows[i]->Handle();
    EXPECT_TRUE(SameRect(FrameOf(w), cases[i].expected)) << Where(w);
    EXPECT_FALSE(IsZoomed(w) || IsIconic(w));
  }

  const Finished again = RunPellmora(L"--restore " + Quoted(file.Path()));
  EXPECT_EQ(again.exitCode, 0u) << again.err;
  EXPECT_EQ(again.out + again.err, "") << "every window is where its line puts it already";
}

// "Move window" puts the selected window where the fields say, on whichever monitor that is.
TEST_F(TwoMonitors, MoveWindowPutsTheSelectedWindowOnEitherMonitor) {
  const std::wstring title = WithProcessId(L"Moved by the button");
  const auto window =
      WindowTitled(title, Frame(first_.work.left + 300, first_.work.top + 250, 320, 200));
  const HWND w = window->Handle();
  pellmora::e2e::PellmoraProcess program(pellmora::testing::ProgramPath());
  ASSERT_TRUE(program.Started()) << "Pellmora's main window did not appear";
  const pellmora::e2e::MainWindowControls& controls = program.Controls();
  const std::vector<std::wstring> entries = program.ListEntries();
  const auto entry = std::ranges::find(entries, title);
  ASSERT_NE(entry, entries.end()) << "listed";
  SendMessageW(controls.list, LB_SETCURSEL, static_cast<WPARAM>(entry - entries.begin()), 0);

  struct Case {
    const char* what;
    POINT to;
  };
  const Case cases[] = {
      {"onto the second", {second_.work.left + 400, second_.work.top + 300}},
      {"across both, its corner on the first", {first_.work.right - 100, second_.work.top + 50}},
      {"back onto the first", {first_.work.left + 150, first_.work.top + 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring x = std::to_wstring(c.to.x);
    const std::wstring y = std::to_wstring(c.to.y);
    SendMessageW(controls.left, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(x.c_str()));
    SendMessageW(controls.top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(y.c_str()));
    PostMessageW(controls.move, BM_CLICK, 0, 0);
    EXPECT_TRUE(pellmora::e2e::WaitFor([&] { return pellmora::testing::IsAt(w, c.to); }))
        << Where(w);
    EXPECT_TRUE(program.HandlesQueuedMessages());
    EXPECT_EQ(program.DialogWindowCount(), 0) << "nothing is shown for a move that landed";
    EXPECT_EQ(Width(FrameOf(w)), 320);
    EXPECT_EQ(Height(FrameOf(w)), 200);
  }
  EXPECT_EQ(program.Close(), 0u);
}

TEST_F(TwoMonitors, ListDetailsWritesTheFramesOnEitherMonitorAsTheyAre) {
  struct Case {
    const char* what;
    RECT frame;
  };
  const Case cases[] = {
      {"on the first", Frame(first_.work.left + 200, first_.work.top + 300, 320, 240)},
      {"on the second", Frame(second_.work.left + 150, second_.work.top + 100, 300, 200)},
      {"across both", Frame(second_.work.left - 100, second_.work.top + 400, 260, 180)},
  };
  std::vector<std::unique_ptr<TestWindow>> windows;
  for (const Case& c : cases) {
    windows.push_back(WindowTitled(WithProcessId(L"Listed " + Utf8ToWide(c.what)), c.frame));
    ASSERT_TRUE(SameRect(FrameOf(windows.back()->Handle()), c.frame))
        << c.what << ": " << Where(windows.back()->Handle());
  }

  const Finished listed = RunPellmora(L"--list --details");
  EXPECT_EQ(listed.exitCode, 0u) << listed.err;
  const std::vector<std::string> lines = LinesOf(listed.out);
  const std::string program = OwnProgramFile();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string line = DetailsLine(HandleText(windows[i]->Handle()), program, c.frame,
                                         "normal", WithProcessId(L"Listed " + Utf8ToWide(c.what)));
    EXPECT_EQ(std::ranges::count(lines, line), 1) << line << "\namong:\n" << listed.out;
  }
}

}  // namespace
