// Putting back a layout that `--list --details` saved, and waiting for a window that is still
// opening, with Pellmora.exe run as a program of its own, as a script runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "details_line.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "rects.h"
#include "sleepy_window.h"
#include "started_process.h"
#include "temp_file.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::DetailsLine;
using pellmora::e2e::Finished;
using pellmora::e2e::FrameOf;
using pellmora::e2e::HandleText;
using pellmora::e2e::LinesOf;
using pellmora::e2e::OwnProgramFile;
using pellmora::e2e::TempFile;
using pellmora::forms::UniqueKernelHandle;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::Frame;
using pellmora::testing::Height;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::Width;
using pellmora::testing::WithProcessId;
using Clock = std::chrono::steady_clock;

// Splits the frame into the position and size that TestWindow takes. The caller owns the window
// object and has to keep it until its last check.
std::unique_ptr<TestWindow> WindowTitled(const std::wstring& title, RECT frame) {
  return std::make_unique<TestWindow>(TestWindow::Options{.title = title,
                                                          .left = frame.left,
                                                          .top = frame.top,
                                                          .width = Width(frame),
                                                          .height = Height(frame)});
}

// Moves the window without changing its place in the z-order, since the order of the listing
// follows that. A fatal assertion in a helper ends the helper alone: the calling test goes on with
// the failure recorded.
void PlaceAt(HWND window, const RECT& frame) {
  SetWindowPos(window, nullptr, frame.left, frame.top, Width(frame), Height(frame),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(SameRect(FrameOf(window), frame));
}

std::string Where(HWND window) {
  const RECT frame = FrameOf(window);
  return "at (" + std::to_string(frame.left) + ", " + std::to_string(frame.top) + "), " +
         std::to_string(Width(frame)) + " x " + std::to_string(Height(frame));
}

Finished RunPellmora(const std::wstring& arguments,
                     const std::function<void(DWORD)>& whileRunning = {}) {
  Finished run =
      pellmora::e2e::RunPellmora(arguments, pellmora::e2e::Streams::kPipes, whileRunning);
  // Not a fatal assertion, as those need a function that returns void. After a timeout exitCode is
  // empty, which also fails a comparison with a number.
  EXPECT_TRUE(run.exitCode.has_value()) << "Pellmora did not end";
  return run;
}

// Keeps a path with spaces one argument. Quotes inside the text are not escaped; a Windows path
// cannot hold any.
std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

// The lines `--list --details` writes for the test's own windows, in the list's order.
std::vector<std::string> SavedOwnLines() {
  const Finished listed = RunPellmora(L"--list --details");
  EXPECT_EQ(listed.exitCode, 0u) << listed.err;
  std::vector<std::string> own;
  // A line ends with its title, so this finds the titles that end in a space and the process id.
  // The space keeps ids apart: " 321" does not match a title that ends in 4321. A window titled
  // otherwise is left out.
  const std::string marker = " " + std::to_string(GetCurrentProcessId());
  for (const std::string& line : LinesOf(listed.out)) {
    if (line.ends_with(marker)) {
      own.push_back(line);
    }
  }
  return own;
}

// The saved line of the window titled `title`.
std::string LineTitled(const std::vector<std::string>& lines, const std::wstring& title) {
  // The tab makes the whole last field match: "Lost 7" is not found in a line titled "Not Lost 7".
  // Of equal titles the first line is returned; with none, the failure is recorded and the caller
  // gets an empty string.
  const std::string suffix = "\t" + WideToUtf8(title);
  for (const std::string& line : lines) {
    if (line.ends_with(suffix)) {
      return line;
    }
  }
  ADD_FAILURE() << "no line for " << WideToUtf8(title);
  return {};
}

// The last line gets its end too, as in Pellmora's output, so the result serves both as a layout
// file and as expected output.
std::string Joined(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) {
    text += line + lineEnd;
  }
  return text;
}

// The work area of the only monitor, read without Pellmora.
RECT WorkArea() {
  // GetMonitorInfoW needs cbSize set before the call. rcWork leaves out the task bar, so positions
  // worked out from it are ones a window can be seen at.
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

class Restore : public pellmora::testing::ProgramTest {};

// Each window opens at its `saved` frame, is listed, and is then moved to `since` before the
// restore. The listing itself becomes the layout file, so this covers the round trip from --list
// --details to --restore.
TEST_F(Restore, PutsBackPositionAndSizeAndWritesExactlyWhatItChanged) {
  struct Case {
    const char* what;
    RECT saved;
    RECT since;  // where it is when the layout is restored
  };
  // "in place" has two equal frames and has to stay last: the check of the output below leaves out
  // the line of titles.back().
  const Case cases[] = {
      {"moved", Frame(100, 120, 300, 200), Frame(400, 300, 300, 200)},
      {"resized", Frame(150, 160, 320, 240), Frame(150, 160, 200, 100)},
      {"moved and resized", Frame(200, 210, 280, 180), Frame(50, 60, 500, 400)},
      {"in place", Frame(250, 260, 300, 200), Frame(250, 260, 300, 200)},
  };
  std::vector<std::unique_ptr<TestWindow>> windows;
  std::vector<std::wstring> titles;
  for (const Case& c : cases) {
    titles.push_back(WithProcessId(L"Restore " + Utf8ToWide(c.what)));
    windows.push_back(WindowTitled(titles.back(), c.saved));
  }
  const std::vector<std::string> saved = SavedOwnLines();
  ASSERT_EQ(saved.size(), std::size(cases)) << Joined(saved);
  const TempFile layout(Joined(saved));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    PlaceAt(windows[i]->Handle(), cases[i].since);
  }

  const Finished restored = RunPellmora(L"--restore " + Quoted(layout.Path()));
  EXPECT_EQ(restored.exitCode, 0u) << restored.err;
  EXPECT_EQ(restored.err, "");
  // The expected output is the saved lines in the order of the file, which is the list's order and
  // not that of `cases`, without the one window that had nothing to change.
  std::vector<std::string> changed;
  for (const std::string& line : saved) {
    if (!line.ends_with(WideToUtf8(titles.back()))) {
      changed.push_back(line);
    }
  }
  EXPECT_EQ(restored.out, Joined(changed)) << "the lines of the windows it changed, in order";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(SameRect(FrameOf(windows[i]->Handle()), cases[i].saved))
        << cases[i].what << ": " << Where(windows[i]->Handle());
  }

  const Finished again = RunPellmora(L"--restore " + Quoted(layout.Path()));
  EXPECT_EQ(again.exitCode, 0u) << again.err;
  EXPECT_EQ(again.out + again.err, "") << "every window is in place already";
}

// Which window each line stands for: a window opened again has a new handle, a handle may now be
// another program's, equal lines take equal windows one each, a frame no monitor shows comes back
// inside the screen, and a line whose window is not there is told while the others go on.
TEST_F(Restore, FindsTheWindowEachLineStandsFor) {
  const std::string program = OwnProgramFile();
  const RECT work = WorkArea();

  const std::wstring reopenedTitle = WithProcessId(L"Reopened");
  auto reopened = WindowTitled(reopenedTitle, Frame(100, 100, 300, 200));
  const std::string reopenedLine = LineTitled(SavedOwnLines(), reopenedTitle);
  // The new window is created before the assignment deletes the old one. Both exist for a moment,
  // so their handles differ and the line's handle cannot lead to the new window.
  reopened = WindowTitled(reopenedTitle, Frame(500, 400, 250, 150));
  ASSERT_FALSE(reopenedLine.starts_with(HandleText(reopened->Handle()) + "\t"))
      << "the window opened again has the handle it had";

  // A line of another program that names this window's handle; the title is its own.
  const std::wstring othersTitle = WithProcessId(L"Of another program");
  // Its handle stands in a line of other.exe below. The program does not fit, so the window must
  // stay where it is and the line must count as not found.
  const auto bystander = WindowTitled(WithProcessId(L"Bystander"), Frame(300, 300, 200, 100));
  const RECT bystanderStart = FrameOf(bystander->Handle());

  // Two windows that title and program cannot tell apart. Their lines below carry handles that
  // belong to neither, so the pairing goes by order: the first line takes the window listed first,
  // which is secondTwin once it is raised.
  const std::wstring twinTitle = WithProcessId(L"Twin");
  const auto firstTwin = WindowTitled(twinTitle, Frame(600, 100, 200, 100));
  const auto secondTwin = WindowTitled(twinTitle, Frame(650, 150, 200, 100));
  // The list shows the window on top first.
  SetWindowPos(secondTwin->Handle(), HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  const std::wstring lostTitle = WithProcessId(L"Lost");
  const auto lost = WindowTitled(lostTitle, Frame(200, 200, 320, 240));
  // 600 pixels to the right of the work area, so nothing of it shows. It is expected back with the
  // same size and top, shifted left until its right edge fits: with work.right at 1920, x goes
  // from 2520 to 1600.
  const RECT savedOffScreen = Frame(work.right + 600, work.top + 100, 320, 240);
  const RECT broughtBack = Frame(work.right - 320, work.top + 100, 320, 240);

  const std::wstring missingTitle = WithProcessId(L"Not open");
  const std::vector<std::string> lines = {
      reopenedLine,
      DetailsLine(HandleText(bystander->Handle()), "other.exe", Frame(10, 10, 100, 100), "normal",
                  othersTitle),
      DetailsLine("0x1", program, Frame(20, 30, 210, 110), "normal", twinTitle),
      DetailsLine("0x2", program, Frame(40, 50, 220, 120), "normal", twinTitle),
      DetailsLine(HandleText(lost->Handle()), program, savedOffScreen, "normal", lostTitle),
      DetailsLine("0x3", "missing.exe", Frame(10, 10, 100, 100), "normal", missingTitle),
  };
  const TempFile layout(Joined(lines));

  const Finished restored = RunPellmora(L"--restore " + Quoted(layout.Path()));
  // 3 reports lines without a window, here two of the six, which standard error names in file
  // order. They do not stop the rest: the other four lines are written to standard output.
  EXPECT_EQ(restored.exitCode, 3u);
  EXPECT_EQ(restored.err, "No window of other.exe is titled \"" + WideToUtf8(othersTitle) +
                              "\"\r\nNo window of missing.exe is titled \"" +
                              WideToUtf8(missingTitle) + "\"\r\n");
  EXPECT_EQ(LinesOf(restored.out).size(), 4u) << restored.out;

  EXPECT_TRUE(SameRect(FrameOf(reopened->Handle()), Frame(100, 100, 300, 200)))
      << "opened again: " << Where(reopened->Handle());
  EXPECT_TRUE(SameRect(FrameOf(bystander->Handle()), bystanderStart))
      << "a handle of another program's line: " << Where(bystander->Handle());
  EXPECT_TRUE(SameRect(FrameOf(secondTwin->Handle()), Frame(20, 30, 210, 110)))
      << "the twin listed first: " << Where(secondTwin->Handle());
  EXPECT_TRUE(SameRect(FrameOf(firstTwin->Handle()), Frame(40, 50, 220, 120)))
      << "the twin listed second: " << Where(firstTwin->Handle());
  EXPECT_TRUE(SameRect(FrameOf(lost->Handle()), broughtBack))
      << "saved off the screen: " << Where(lost->Handle());
}

// Puts a CR before each LF: "a\n" becomes "a\r\n". Text that already has CR LF would get a second
// CR, so it takes text with bare LF.
std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  return crlf;
}

// Low byte first, after the mark FF FE: U+00E9 becomes E9 00. A character above U+FFFF takes two
// units in Windows' 16-bit wchar_t, so U+1F4DD becomes 3D D8 DD DC.
std::string Utf16LeWithMark(const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : wide) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Pellmora.exe with its standard input read from `input`, standard output and error to files;
// its exit code, or nothing when it did not end in time.
std::optional<DWORD> RunWithInput(const std::wstring& arguments, const TempFile& input,
                                  const TempFile& output) {
  // A child gets a handle only when the handle itself is inheritable and CreateProcessW is told to
  // inherit, hence TRUE here and in the call below.
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  const UniqueKernelHandle in(CreateFileW(input.Path().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          &inheritable, OPEN_EXISTING, 0, nullptr));
  const UniqueKernelHandle out(CreateFileW(output.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                           &inheritable, CREATE_ALWAYS, 0, nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.get();
  startup.hStdOutput = out.get();
  // Both streams share one handle and so one file position: what they write follows on in turn
  // instead of overwriting the other's text.
  startup.hStdError = out.get();
  // CreateProcessW may write into its command line, so it gets the buffer of a string of its own,
  // not a constant.
  std::wstring commandLine = Quoted(pellmora::testing::ProgramPath()) + L" " + arguments;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(pellmora::testing::ProgramPath().c_str(), commandLine.data(), nullptr,
                      nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
    ADD_FAILURE() << "Pellmora did not start";
    return std::nullopt;
  }
  const UniqueKernelHandle process(started.hProcess);
  const UniqueKernelHandle thread(started.hThread);
  // The test's windows answer Pellmora's moves meanwhile.
  pellmora::e2e::WaitFor([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; });
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.get(), &code);
  // GetExitCodeProcess gives STILL_ACTIVE for a running process, so here the wait has timed out.
  // The process is ended lest it outlive the test.
  if (code == STILL_ACTIVE) {
    TerminateProcess(process.get(), 1);
    return std::nullopt;
  }
  return code;
}

TEST_F(Restore, ReadsTheFileInEachFormWindowsShellsWriteIt) {
  // An accent as a character of its own (U+0301), a precomposed letter and a character above
  // U+FFFF, a surrogate pair in UTF-16, give each encoding below more than ASCII to carry.
  const std::wstring title = WithProcessId(L"Restore from Ca\u0301f\u00e9 \U0001F4DD");
  const RECT saved = Frame(140, 150, 310, 210);
  const auto window = WindowTitled(title, saved);
  const std::string line = LineTitled(SavedOwnLines(), title);
  struct Case {
    const char* what;
    std::string bytes;
    bool fromStandardInput;
  };
  // The same single line in five forms. Blank lines, one of them right behind the byte-order mark,
  // must be skipped, and the output is expected as UTF-8 with CR LF whatever the input was.
  const Case cases[] = {
      {"UTF-8, LF", line + "\n", false},
      {"UTF-8 with its mark, CR LF, blank lines", "\xEF\xBB\xBF\r\n" + line + "\r\n\r\n", false},
      {"UTF-16 LE with its mark, CR LF", Utf16LeWithMark(WithCrLf("\n" + line + "\n")), false},
      {"standard input, UTF-16 LE", Utf16LeWithMark(line + "\r\n"), true},
      {"standard input, UTF-8", line + "\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moved away before each case: a window already in place would not be written out, and the
    // case would show nothing.
    PlaceAt(window->Handle(), Frame(600, 500, 200, 100));
    const TempFile layout(c.bytes);
    std::optional<DWORD> exitCode;
    std::string out;
    if (c.fromStandardInput) {
      const TempFile written("");
      exitCode = RunWithInput(L"--restore -", layout, written);
      // Opening the file without sharing it for writing works because RunWithInput closed its
      // writing handle when it returned.
      HANDLE file = CreateFileW(written.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
      const UniqueKernelHandle reading(file);
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        out.append(buffer, got);
      }
    } else {
      const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
      exitCode = run.exitCode;
      out = run.out + run.err;
    }
    EXPECT_EQ(exitCode, 0u) << out;
    // Both branches put the two streams together in `out`, so this also shows that nothing went to
    // standard error.
    EXPECT_EQ(out, line + "\r\n");
    EXPECT_TRUE(SameRect(FrameOf(window->Handle()), saved)) << Where(window->Handle());
  }
}

// Each layout has the damaged line between two good ones, hence the `:2:` in the message. The good
// first line names a window that is out of place, so a restore that acted before reading the whole
// file would move it.
TEST_F(Restore, ADamagedFileMovesNothingAndNamesTheLine) {
  const std::wstring title = WithProcessId(L"Not to be moved");
  const auto window = WindowTitled(title, Frame(100, 100, 300, 200));
  const std::string good = LineTitled(SavedOwnLines(), title);
  const RECT start = Frame(400, 300, 300, 200);
  PlaceAt(window->Handle(), start);
  const std::string program = OwnProgramFile();
  const std::string rest = "\t" + program + "\t1\t2\t30\t40\tnormal\tT";
  struct Case {
    const char* what;
    std::string line2;
    std::string reason;
  };
  // The literal of the binary file is split because E is a hexadecimal digit and would be taken
  // into \x7F. Its length, 10, is given because it holds null bytes, at which a plain C string
  // would end.
  const Case cases[] = {
      {"seven fields", "0x1\t" + program + "\t1\t2\t30\t40\tnormal",
       "has 7 fields, not 8 (handle, program, x, y, width, height, state and title, with a tab "
       "between each two)"},
      {"a letter in a number", "0x1\t" + program + "\t1\t2\t3O\t40\tnormal\tT",
       "width is not a whole number: \"3O\""},
      {"a negative width", "0x1\t" + program + "\t1\t2\t-30\t40\tnormal\tT",
       "width is below 0: \"-30\""},
      {"an unknown state", "0x1\t" + program + "\t1\t2\t30\t40\tshown\tT",
       "the state is \"shown\", not normal, minimized or maximized"},
      {"a bad handle", "1A2B" + rest, "the handle \"1A2B\" is not 0x and hexadecimal digits"},
      {"invalid UTF-8", "0x1" + rest + "\xE9t\xE9", "is not UTF-8 text"},
      {"a binary file",
       std::string("\x7F"
                   "ELF\x02\x01\x01\x00\x00\x00",
                   10),
       "holds a control character: it is not text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile layout(good + "\r\n" + c.line2 + "\r\n" + good + "\r\n");
    const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, layout.PathUtf8() + ":2: " + c.reason + "\r\n");
    EXPECT_TRUE(SameRect(FrameOf(window->Handle()), start)) << Where(window->Handle());
  }

  const std::wstring missing = L"Z:\\no\\such\\folder\\layout.txt";
  const Finished unreadable = RunPellmora(L"--restore " + Quoted(missing));
  EXPECT_EQ(unreadable.exitCode, 1u);
  EXPECT_TRUE(unreadable.err.starts_with(WideToUtf8(missing) + ": ")) << unreadable.err;
  // 4 counts the colon and space before the reason and the CR LF after it, so at least one
  // character of reason is there. Its wording comes from the system and is not compared.
  EXPECT_GT(unreadable.err.size(), WideToUtf8(missing).size() + 4) << "the system's reason";
}

// The window is listed in its savedShow state and restored from its sinceShow state. What is
// checked follows savedShow, since that is the state the line holds.
TEST_F(Restore, BringsBackEachState) {
  const RECT work = WorkArea();
  struct Case {
    const char* what;
    int savedShow;  // how the window is shown when the layout is saved
    int sinceShow;  // and when it is restored
  };
  const Case cases[] = {
      {"maximised", SW_MAXIMIZE, SW_RESTORE},
      {"normal, maximised since", SW_RESTORE, SW_MAXIMIZE},
      {"normal, minimised since", SW_RESTORE, SW_MINIMIZE},
      {"minimised", SW_MINIMIZE, SW_SHOWNOACTIVATE},
      {"maximised, minimised since", SW_MAXIMIZE, SW_MINIMIZE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring title = WithProcessId(L"State " + Utf8ToWide(c.what));
    const RECT normal = Frame(130, 140, 360, 250);
    const auto window = WindowTitled(title, normal);
    ShowWindow(window->Handle(), c.savedShow);
    const std::string line = LineTitled(SavedOwnLines(), title);
    ShowWindow(window->Handle(), c.sinceShow);
    const TempFile layout(line + "\r\n");

    // Noted before the run: minimising a window can hand the activation to another one, and a
    // restore must not do that.
    const HWND foreground = GetForegroundWindow();
    const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(LinesOf(run.out).size(), 1u) << run.out;
    const HWND w = window->Handle();
    switch (c.savedShow) {
      case SW_MAXIMIZE: {
        EXPECT_TRUE(IsZoomed(w));
        RECT frame = FrameOf(w);
        // A maximised frame can reach past the work area by its borders, so being on this monitor
        // is checked as an overlap, not as equal rectangles.
        RECT shown{};
        EXPECT_TRUE(IntersectRect(&shown, &frame, &work)) << Where(w);
        break;
      }
      case SW_MINIMIZE:
        EXPECT_TRUE(IsIconic(w));
        EXPECT_EQ(GetForegroundWindow(), foreground) << "another window was activated";
        break;
      default:
        EXPECT_FALSE(IsZoomed(w) || IsIconic(w));
        EXPECT_TRUE(SameRect(FrameOf(w), normal)) << Where(w);
        break;
    }
    // The line is compared whole: position, size and state have to come back as they were saved,
    // for the minimised window too.
    EXPECT_EQ(run.out, line + "\r\n") << "its line as --list --details writes it afterwards";
    const Finished again = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(again.exitCode, 0u) << again.err;
    EXPECT_EQ(again.out, "");
  }
}

// A window that does not answer gets its placing posted, one that snaps elsewhere is told; the
// other lines' windows are put back all the same, and the exit code is the highest that applies,
// also when a line whose window is not there comes after.
TEST_F(Restore, TellsAWindowThatDidNotAnswerOrMoveAndGoesOn) {
  const std::string program = OwnProgramFile();
  struct Case {
    const char* what;
    pellmora::e2e::Placement placement;
    DWORD exitCode;
  };
  const Case cases[] = {
      {"asleep", pellmora::e2e::Placement::kAsAsked, 4},
      {"snapping", pellmora::e2e::Placement::kSnapped, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring title = WithProcessId(L"Stuck and " + Utf8ToWide(c.what));
    pellmora::e2e::SleepyWindow stuck(WideToUtf8(title), 5s, {.placement = c.placement});
    const RECT start = FrameOf(stuck.Handle());
    // Off the snapping grid, so that it lands elsewhere.
    const RECT saved = Frame(333, 222, Width(start), Height(start));
    const std::wstring besideTitle = WithProcessId(L"Beside the stuck one");
    const auto beside = WindowTitled(besideTitle, Frame(500, 400, 200, 100));
    const std::string besideLine = DetailsLine(HandleText(beside->Handle()), program,
                                               Frame(50, 60, 240, 130), "normal", besideTitle);
    const std::wstring missingTitle = WithProcessId(L"Not open beside the stuck one");
    // Three lines with three outcomes: stuck, put back, not found. Alone, the last would give 3;
    // the expected 4 or 5 shows that a later, lower code does not replace a higher one.
    const TempFile layout(DetailsLine(HandleText(stuck.Handle()), program, saved, "normal", title) +
                          "\r\n" + besideLine + "\r\n" +
                          DetailsLine("0x1", "missing.exe", saved, "normal", missingTitle) +
                          "\r\n");
    // Put to sleep just before the run, after its handle and frame have been read. The snapping
    // window stays awake and answers.
    if (c.placement == pellmora::e2e::Placement::kAsAsked) {
      stuck.FallAsleep();
    }

    const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(run.exitCode, c.exitCode);
    const std::string told = c.exitCode == 4 ? "does not answer; it moves as soon as it does."
                                             : "did not move to (333, 222).";
    EXPECT_EQ(run.err, "The window titled \"" + WideToUtf8(title) + "\" " + told +
                           "\r\nNo window of missing.exe is titled \"" + WideToUtf8(missingTitle) +
                           "\"\r\n");
    // The stuck window's line is not written, neither for a posted placing nor for one that landed
    // elsewhere: standard output holds the windows that were put back.
    EXPECT_EQ(run.out, besideLine + "\r\n");
    EXPECT_TRUE(SameRect(FrameOf(beside->Handle()), Frame(50, 60, 240, 130)))
        << Where(beside->Handle());
    // Waking lets the window take the posted placing from its queue. By then Pellmora has ended,
    // so the frame itself is awaited.
    if (c.placement == pellmora::e2e::Placement::kAsAsked) {
      stuck.WakeUp();
      EXPECT_TRUE(pellmora::e2e::WaitFor([&] { return SameRect(FrameOf(stuck.Handle()), saved); }))
          << "the posted placing did not land: " << Where(stuck.Handle());
    }
  }
}

}  // namespace

namespace {

// Every line's handle is looked for before any line's title: a line whose window is gone takes a
// window by its title only when no line names that window by its handle, in one look and over
// the looks of a wait.
TEST_F(Restore, TakesEveryHandleBeforeAnyTitle) {
  const std::string program = OwnProgramFile();
  const std::wstring title = WithProcessId(L"Same title");
  const RECT goneLines = Frame(40, 50, 260, 170);   // the line whose window closed
  const RECT liveLines = Frame(320, 60, 240, 160);  // the line that names a window by its handle
  struct Case {
    const char* what;
    bool reopenedLate;  // the window opened again appears only once Pellmora waits for it
  };
  const Case cases[] = {
      {"the window opened again is there from the start", false},
      {"the window opened again appears while Pellmora waits", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TestWindow> reopened;
    if (!c.reopenedLate) {
      reopened = WindowTitled(title, Frame(500, 400, 200, 100));
    }
    // Listed first, so that a look by title would find it before the one opened again.
    const auto named = WindowTitled(title, Frame(600, 300, 200, 100));
    SetWindowPos(named->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The closed window's line comes first, and its title fits both windows. Taken line by line,
    // it would grab the named window by title before the second line could claim it by handle.
    const TempFile layout(Joined({
        DetailsLine("0x1", program, goneLines, "normal", title),
        DetailsLine(HandleText(named->Handle()), program, liveLines, "normal", title),
    }));

    const auto start = Clock::now();
    // In the late case the callback opens the window once the named one is in place, or after 5 s
    // if that never happens, which still lies within the 10 s that Pellmora waits.
    const Finished run = RunPellmora(L"--restore --wait 10 " + Quoted(layout.Path()), [&](DWORD) {
      // The named window in its line's place shows that the first look is over.
      if (!reopened &&
          (SameRect(FrameOf(named->Handle()), liveLines) || Clock::now() - start >= 5s)) {
        reopened = WindowTitled(title, Frame(500, 400, 200, 100));
      }
    });
    // Fatal, as the checks below use the window: without it they would go through a null pointer.
    ASSERT_TRUE(reopened) << "Pellmora ended before the window opened again: " << run.err;
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_TRUE(SameRect(FrameOf(named->Handle()), liveLines))
        << "the window named by its handle: " << Where(named->Handle());
    EXPECT_TRUE(SameRect(FrameOf(reopened->Handle()), goneLines))
        << "the window opened again: " << Where(reopened->Handle());
  }
}

// Handles are given to new windows once the old ones have closed: a line that names no program
// takes the window with its handle only when the title is the line's too.
TEST_F(Restore, ALineWithoutAProgramTakesAHandleOnlyWithItsTitle) {
  const std::wstring title = WithProcessId(L"Holds a reused handle");
  const auto window = WindowTitled(title, Frame(300, 250, 240, 150));
  const RECT start = FrameOf(window->Handle());
  const RECT saved = Frame(60, 70, 200, 120);
  const std::wstring otherTitle = WithProcessId(L"Closed long ago");

  // The handle is right and the title is not. With no program to confirm the line, the title
  // decides: exit code 3, the window untouched, and a message that names no program.
  const TempFile reused(DetailsLine(HandleText(window->Handle()), "", saved, "normal", otherTitle) +
                        "\r\n");
  const Finished refused = RunPellmora(L"--restore " + Quoted(reused.Path()));
  EXPECT_EQ(refused.exitCode, 3u);
  EXPECT_EQ(refused.err, "No window is titled \"" + WideToUtf8(otherTitle) + "\"\r\n");
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), start)) << Where(window->Handle());

  // The same handle and frame with the window's own title, so the title alone makes the difference
  // between the two runs.
  const TempFile own(DetailsLine(HandleText(window->Handle()), "", saved, "normal", title) +
                     "\r\n");
  const Finished taken = RunPellmora(L"--restore " + Quoted(own.Path()));
  EXPECT_EQ(taken.exitCode, 0u) << taken.err;
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), saved)) << Where(window->Handle());
}

// A maximised line says on which monitor; the window keeps the normal size it has of its own,
// so that un-maximised it is where and as large as it was, and on a monitor.
TEST_F(Restore, AMaximisedLineKeepsTheWindowsOwnNormalFrame) {
  const RECT work = WorkArea();
  const RECT onScreen = Frame(130, 140, 360, 250);
  const RECT offScreen = Frame(work.right + 500, work.top + 100, 360, 250);
  // The frame of a maximised window whose borders lie beyond the edges, here by 8 pixels on each
  // side: a work area from 0 to 1920 gives left -8 and width 1936.
  const RECT maximizedHere =
      Frame(work.left - 8, work.top - 8, Width(work) + 16, Height(work) + 16);
  // Starts 2000 pixels to the right of the only monitor's work area, so the line points at a
  // monitor that is not there. The window is to be maximised all the same.
  const RECT maximizedOnAGoneMonitor = Frame(work.right + 2000, work.top, 1280, 1024);
  struct Case {
    const char* what;
    RECT normal;     // the window's own normal frame
    RECT maximized;  // the maximised frame of its line
    bool stays;      // whether the normal frame stays where it is
  };
  const Case cases[] = {
      {"maximised on its monitor", onScreen, maximizedHere, true},
      {"its monitor gone", onScreen, maximizedOnAGoneMonitor, true},
      {"its normal frame off every monitor", offScreen, maximizedHere, false},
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
    EXPECT_TRUE(IsZoomed(w));
    // Matters most for the gone monitor: the window cannot reach the frame in that line, yet the
    // second run has to find nothing left to change.
    const Finished again = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(again.exitCode, 0u) << again.err;
    EXPECT_EQ(again.out, "") << "maximised where its line says, it is left alone";

    // The normal frame cannot be seen while the window is maximised. Restoring the window shows
    // whether Pellmora kept that frame.
    ShowWindow(w, SW_RESTORE);
    const RECT normal = FrameOf(w);
    EXPECT_EQ(Width(normal), Width(c.normal)) << Where(w);
    EXPECT_EQ(Height(normal), Height(c.normal)) << Where(w);
    if (c.stays) {
      EXPECT_TRUE(SameRect(normal, c.normal)) << Where(w);
    } else {
      // The intersection equals the frame just when the frame lies wholly inside the work area.
      // Where exactly it lands is left open.
      RECT inside{};
      EXPECT_TRUE(IntersectRect(&inside, &normal, &work) && SameRect(inside, normal))
          << "un-maximised inside the work area: " << Where(w);
    }
  }
}

// `--list --details` never writes an empty listing: a file without a window is a save that went
// wrong, never a layout put back.
TEST_F(Restore, AFileWithoutAWindowIsAnError) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"an empty file", ""},
      {"only a byte-order mark", "\xEF\xBB\xBF"},
      {"only a line end", "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile layout(c.bytes);
    const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, layout.PathUtf8() + ": holds no window\r\n");
  }
  // Standard input has no path, so the message names it in words. The rule is the same there:
  // nothing to restore is exit code 1, not success.
  const TempFile empty("");
  const TempFile written("");
  EXPECT_EQ(RunWithInput(L"--restore -", empty, written), 1u);
  HANDLE file = CreateFileW(written.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  const UniqueKernelHandle reading(file);
  char buffer[256] = {};
  DWORD got = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &got, nullptr);
  EXPECT_EQ(std::string(buffer, got), "standard input: holds no window\r\n");
}

// Whatever `--list --details` writes, `--restore` takes: a window of no size among them.
TEST_F(Restore, TakesBackAListingItJustWroteWithAWindowOfNoSize) {
  const std::wstring title = WithProcessId(L"Of no size");
  // WS_POPUP because Windows holds a window with a caption to a minimum size; the assertion below
  // makes sure that 0 by 0 was really given.
  const auto window = std::make_unique<TestWindow>(TestWindow::Options{
      .title = title, .left = 200, .top = 210, .width = 0, .height = 0, .style = WS_POPUP});
  ASSERT_TRUE(SameRect(FrameOf(window->Handle()), Frame(200, 210, 0, 0)))
      << Where(window->Handle());
  const std::wstring besideTitle = WithProcessId(L"Beside the one of no size");
  const auto beside = WindowTitled(besideTitle, Frame(300, 310, 250, 150));
  const std::vector<std::string> saved = SavedOwnLines();
  // The tabs pin the numbers to whole fields: x, y, width, height and state.
  EXPECT_TRUE(LineTitled(saved, title).find("\t200\t210\t0\t0\tnormal\t") != std::string::npos)
      << LineTitled(saved, title);
  const TempFile layout(Joined(saved));
  // Both windows are moved away, so the line of no size has to be carried out, not merely
  // accepted, and must not keep the other line from being carried out.
  PlaceAt(window->Handle(), Frame(400, 410, 0, 0));
  PlaceAt(beside->Handle(), Frame(500, 510, 250, 150));

  const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), Frame(200, 210, 0, 0)))
      << Where(window->Handle());
  EXPECT_TRUE(SameRect(FrameOf(beside->Handle()), Frame(300, 310, 250, 150)))
      << Where(beside->Handle());
}

// A title longer than the list shows is saved cut, as --list writes it: a window opened again
// with that long title is found by what was saved of it.
TEST_F(Restore, FindsAWindowOpenedAgainByTheCutTitleItsListingWrote) {
  // Filled up to 140 characters, more than the listing keeps. The process id stands before the
  // filling, so the cut title still tells this run's window from others.
  std::wstring title = WithProcessId(L"Opened again with a long title") + L" ";
  title.resize(140, L'l');
  const RECT saved = Frame(110, 120, 330, 220);
  auto window = WindowTitled(title, saved);
  // SavedOwnLines would not find this window, whose title does not end in the process id, so its
  // line is looked up by handle. The tab keeps 0x12 from matching 0x123.
  const Finished listed = RunPellmora(L"--list --details");
  ASSERT_EQ(listed.exitCode, 0u) << listed.err;
  std::string line;
  for (const std::string& l : LinesOf(listed.out)) {
    if (l.starts_with(HandleText(window->Handle()) + "\t")) {
      line = l;
    }
  }
  // The listing leaves 127 of the 140 characters; the last 13 are lost, so a restore that compared
  // whole titles would not find the window.
  ASSERT_TRUE(line.ends_with("\t" + WideToUtf8(title.substr(0, 127)))) << line;
  // The new window is made before the old one is deleted, so its handle differs from the line's
  // and the cut title has to do.
  window = WindowTitled(title, Frame(500, 400, 250, 150));
  const TempFile layout(line + "\r\n");

  const Finished run = RunPellmora(L"--restore " + Quoted(layout.Path()));
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), saved)) << Where(window->Handle());
}

// A script that gives one standard handle reads what --restore has to say there: the lines of the
// windows put back on standard output, and on standard error alone that there is no standard
// output for them.
TEST_F(Restore, WritesItsLinesToTheOneStandardHandleAScriptGave) {
  struct Case {
    const char* what;
    pellmora::e2e::Streams streams;
    DWORD exitCode;
    bool linesWritten;  // on standard output; else told missing on standard error
  };
  // Each run gets one of the two output handles. The exit code 6 tells the script that the result
  // could not be written.
  const Case cases[] = {
      {"standard output only", pellmora::e2e::Streams::kOutputOnly, 0, true},
      {"standard error only", pellmora::e2e::Streams::kErrorOnly, 6, false},
  };
  const std::string program = OwnProgramFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring title = WithProcessId(L"Put back for a script, " + Utf8ToWide(c.what));
    const auto window = WindowTitled(title, Frame(400, 300, 250, 150));
    const std::string line = DetailsLine(HandleText(window->Handle()), program,
                                         Frame(120, 130, 280, 170), "normal", title);
    const TempFile layout(line + "\r\n");

    // Called directly because the helper above asks for pipes; here the choice of handles is what
    // is tested.
    const Finished run =
        pellmora::e2e::RunPellmora(L"--restore " + Quoted(layout.Path()), c.streams);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.linesWritten ? line + "\r\n" : "");
    EXPECT_EQ(run.err, c.linesWritten
                           ? ""
                           : "Pellmora: there is no standard output to write the result to\r\n");
    // Holds in both cases: the window is put back even when its line cannot be written.
    EXPECT_TRUE(SameRect(FrameOf(window->Handle()), Frame(120, 130, 280, 170)))
        << Where(window->Handle());
  }
}

}  // namespace
