// Pellmora.exe and its console twin Pellmora.com started with arguments, as a script or a shortcut
// starts them: their exit codes, what they write to the pipes they were given, and what they do
// to the test's own windows. Every case runs against both programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "forms/text.h"
#include "message_box_checks.h"
#include "move_outcome_cases.h"
#include "pellmora_process.h"
#include "pellmora_test.h"
#include "program_path.h"
#include "rects.h"
#include "sleepy_window.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::Finished;
using pellmora::e2e::FrameOf;
using pellmora::e2e::kPatience;
using pellmora::e2e::RunPellmora;
using pellmora::e2e::Streams;
using pellmora::e2e::WaitFor;
using pellmora::e2e::WithProcessId;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::Height;
using pellmora::testing::IsPlainMessageBox;
using pellmora::testing::Quoted;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::TopLevelWindowsOf;
using pellmora::testing::Width;

// What --list writes, found without Pellmora: the titles of the visible titled windows, as
// UTF-8 lines with Windows' line ends.
std::string ListedLines() {
  std::string lines;
  for (HWND window : pellmora::testing::VisibleTitledWindows()) {
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    lines += WideToUtf8(title) + "\r\n";
  }
  return lines;
}

enum class Program { kWindowed, kConsole };

// Runs Pellmora.exe or Pellmora.com itself with the arguments of each case; it makes no window to
// close.
class CommandLine : public pellmora::e2e::PellmoraTest,
                    public ::testing::WithParamInterface<Program> {
 protected:
  void SetUp() override {
    PellmoraTest::SetUp();
    ASSERT_FALSE(pellmora::testing::ConsoleProgramPath().empty())
        << "pass --console-program=<path of Pellmora.com>";
  }

  const std::wstring& ProgramPath() const {
    return GetParam() == Program::kConsole ? pellmora::testing::ConsoleProgramPath()
                                           : pellmora::testing::ProgramPath();
  }

  // Runs with pipes and checks what every run from a script must do: end in time, without
  // a window of its own.
  Finished Run(const std::wstring& arguments, Streams streams = Streams::kPipes) {
    Finished finished = RunPellmora(arguments, streams, {}, ProgramPath());
    EXPECT_TRUE(finished.exitCode.has_value()) << "Pellmora did not end";
    EXPECT_EQ(finished.windowsMade, 0) << "Pellmora made a window";
    return finished;
  }
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, CommandLine,
                         ::testing::Values(Program::kWindowed, Program::kConsole),
                         [](const ::testing::TestParamInfo<Program>& program) {
                           return program.param == Program::kConsole ? "PellmoraCom"
                                                                     : "PellmoraExe";
                         });

TEST_P(CommandLine, MovesTheWindowWithExactlyTheTitleKeepingItsSize) {
  const std::string title = WithProcessId("Pellmora command line target");
  TestWindow target({.ansiTitle = title, .left = 100, .top = 120, .width = 300, .height = 200});
  // Created later, so enumerated first: a lookup that ignores case would take it.
  std::string upper = title;
  std::ranges::transform(upper, upper.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  TestWindow otherCase({.ansiTitle = upper, .left = 150, .top = 170});
  const RECT otherStart = FrameOf(otherCase.Handle());

  const Finished moved = Run(L"--move " + Quoted(title) + L" 0x141 -12");
  EXPECT_EQ(moved.exitCode, 0u) << moved.err;
  EXPECT_EQ(moved.out, "");
  EXPECT_EQ(moved.err, "");
  EXPECT_TRUE(SameRect(FrameOf(target.Handle()), RECT{321, -12, 621, 188}))
      << "at (" << FrameOf(target.Handle()).left << ", " << FrameOf(target.Handle()).top << ")";
  EXPECT_TRUE(SameRect(FrameOf(otherCase.Handle()), otherStart)) << "the other case moved";
}

TEST_P(CommandLine, ExitCodesAndMessagesForWhatCannotBeMoved) {
  const std::string title = WithProcessId("Pellmora command line still");
  TestWindow target({.ansiTitle = title, .left = 100, .top = 120});
  const std::string hiddenTitle = WithProcessId("Pellmora command line hidden");
  TestWindow hidden({.ansiTitle = hiddenTitle, .visible = false});
  const RECT start = FrameOf(target.Handle());

  struct Case {
    std::wstring arguments;
    DWORD exitCode;
    std::string err;
  };
  const Case cases[] = {
      {L"--move " + Quoted(title) + L" 1.5 10", 2,
       "Please enter numbers only: x has '.', which is not a decimal digit\r\n"},
      {L"--move " + Quoted(title) + L" 10 \"\"", 2, "Please enter numbers only: y is empty\r\n"},
      {L"--move " + Quoted(title) + L" 2147483648 \"10 \"", 2,
       "Please enter numbers only: x is out of range (-2147483648 to 2147483647)\r\n"},
      {L"--move " + Quoted(title) + L" 10 \"10 \"", 2,
       "Please enter numbers only: y has a blank after the digits\r\n"},
      // Numbers are checked before the window is looked for, as by the button.
      {L"--move " + Quoted(title + " gone") + L" 10 y", 2,
       "Please enter numbers only: y has 'y', which is not a decimal digit\r\n"},
      {L"--move " + Quoted(title + " gone") + L" 10 10", 3,
       "No window is titled \"" + title + " gone\"\r\n"},
      {L"--move " + Quoted(title.substr(0, title.size() - 1)) + L" 10 10", 3,
       "No window is titled \"" + title.substr(0, title.size() - 1) + "\"\r\n"},
      {L"--move " + Quoted(hiddenTitle) + L" 10 10", 3,
       "No window is titled \"" + hiddenTitle + "\"\r\n"},
      // A typed title is named as --list writes it: one line.
      {L"--move " + Quoted(title + "\r\nsecond") + L" 10 10", 3,
       "No window is titled \"" + title + "\xE2\x90\x8D\xE2\x90\x8Asecond\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.arguments));
    const Finished finished = Run(c.arguments);
    EXPECT_EQ(finished.exitCode, c.exitCode);
    EXPECT_EQ(finished.err, c.err);
    EXPECT_EQ(finished.out, "");
    EXPECT_TRUE(SameRect(FrameOf(target.Handle()), start)) << "the target moved";
  }
}

TEST_P(CommandLine, WrongUsageGetsTheUsageOnStandardErrorAndHelpOnStandardOutput) {
  const std::string title = WithProcessId("Pellmora command line usage");
  TestWindow target({.ansiTitle = title});
  const RECT start = FrameOf(target.Handle());
  std::vector<std::wstring> wrongUsages = {
      L"--move " + Quoted(title),
      L"--move " + Quoted(title) + L" 10",
      L"--move " + Quoted(title) + L" 10 10 10",
      L"--frobnicate",
      L"--list extra",
      Quoted(title) + L" 10 10",
  };
  if (GetParam() == Program::kConsole) {
    wrongUsages.push_back(L"");  // it has no window to open
  }
  for (const std::wstring& arguments : wrongUsages) {
    SCOPED_TRACE(WideToUtf8(arguments));
    const Finished finished = Run(arguments);
    EXPECT_EQ(finished.exitCode, 1u);
    EXPECT_TRUE(finished.err.starts_with("Pellmora: ")) << finished.err;
    EXPECT_NE(finished.err.find("\r\nUsage:\r\n"), std::string::npos) << finished.err;
    EXPECT_EQ(finished.out, "");
    EXPECT_TRUE(SameRect(FrameOf(target.Handle()), start)) << "the target moved";
  }

  const Finished help = Run(L"--help");
  EXPECT_EQ(help.exitCode, 0u);
  EXPECT_TRUE(help.out.starts_with("Usage:\r\n")) << help.out;
  EXPECT_NE(help.out.find("--move \"<title>\" <x> <y>"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find('\n', 0) - 1, help.out.find('\r', 0)) << "Windows' line ends";
  EXPECT_EQ(help.err, "");

  const Finished version = Run(L"--version");
  EXPECT_EQ(version.exitCode, 0u);
  EXPECT_EQ(version.out, "Pellmora " PELLMORA_EXPECTED_VERSION "\r\n");
  EXPECT_EQ(version.err, "");
}

TEST_P(CommandLine, ListWritesTheVisibleTitledWindowsAsUtf8Lines) {
  // Beside whatever else is on the desktop: a title outside ASCII (in the system's code page),
  // a hidden window and an untitled one, which are not listed.
  TestWindow accented({.ansiTitle = WithProcessId("Pellmora caf\xE9 list")});
  TestWindow hidden({.ansiTitle = WithProcessId("Pellmora hidden list"), .visible = false});
  TestWindow untitled({.ansiTitle = ""});

  // Enumerated right before and after, so that a window that came or went meanwhile is seen.
  std::string before;
  std::string after;
  Finished listed;
  for (int attempt = 0; attempt < 3; ++attempt) {
    before = ListedLines();
    listed = Run(L"--list");
    after = ListedLines();
    if (before == after) {
      break;
    }
  }
  ASSERT_EQ(before, after) << "the desktop kept changing";
  EXPECT_EQ(listed.exitCode, 0u);
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(listed.out, before);
  EXPECT_NE(listed.out.find(WithProcessId("Pellmora caf\xC3\xA9 list") + "\r\n"), std::string::npos)
      << listed.out;
  EXPECT_EQ(listed.out.find("Pellmora hidden list"), std::string::npos);
}

// A scheduled task often gives only standard output: the message goes there, and nothing
// waits for a click.
TEST_P(CommandLine, WithoutStandardErrorMessagesGoToStandardOutput) {
  const std::string title = WithProcessId("Pellmora command line nowhere");
  // Run checks that it ended on its own, the test clicking nothing, and made no window.
  const Finished missing = Run(L"--move " + Quoted(title) + L" 10 10", Streams::kOutputOnly);
  EXPECT_EQ(missing.exitCode, 3u);
  EXPECT_EQ(missing.out, "No window is titled \"" + title + "\"\r\n");

  const Finished wrongUsage = Run(L"--frobnicate", Streams::kOutputOnly);
  EXPECT_EQ(wrongUsage.exitCode, 1u);
  EXPECT_TRUE(wrongUsage.out.starts_with("Pellmora: unknown option")) << wrongUsage.out;
}

// Help and usage go to standard output, else standard error; the list only to standard output,
// and without it that is told on standard error. A handle that names nothing counts as not
// there, and no box waits for a click (Run checks that no window was made).
TEST_P(CommandLine, TextGoesToTheHandleAScriptReadsAndNeverToABoxOnceOneIsGiven) {
  const std::string usageStart = "Usage:\r\n";
  const std::string noOutput = "Pellmora: there is no standard output to write the result to\r\n";
  struct Case {
    const char* what;
    std::wstring arguments;
    Streams streams;
    DWORD exitCode;
    std::string outStart;  // what standard output starts with
    std::string errStart;
  };
  const Case cases[] = {
      {"help, both", L"--help", Streams::kPipes, 0, usageStart, ""},
      {"help, error only", L"-h", Streams::kErrorOnly, 0, "", usageStart},
      {"help, output names nothing", L"/?", Streams::kBadOutput, 0, "", usageStart},
      {"list, both", L"--list", Streams::kPipes, 0, "", ""},
      {"list, error only", L"--list", Streams::kErrorOnly, 6, "", noOutput},
      {"list, output names nothing", L"--list --details", Streams::kBadOutput, 6, "", noOutput},
      // A character device is written to as a file is; what goes there is gone, as asked.
      {"list, output to NUL", L"--list", Streams::kNulOutput, 0, "", ""},
      {"wrong usage, error only", L"--frobnicate", Streams::kErrorOnly, 1, "",
       "Pellmora: unknown option"},
      {"wrong usage, output only", L"--frobnicate", Streams::kOutputOnly, 1,
       "Pellmora: unknown option", ""},
      {"wrong usage, output names nothing", L"--frobnicate", Streams::kBadOutput, 1, "",
       "Pellmora: unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished finished = Run(c.arguments, c.streams);
    EXPECT_EQ(finished.exitCode, c.exitCode) << finished.err;
    EXPECT_TRUE(finished.out.starts_with(c.outStart)) << finished.out;
    EXPECT_TRUE(finished.err.starts_with(c.errStart)) << finished.err;
    if (c.outStart.empty() && c.streams != Streams::kPipes) {
      EXPECT_EQ(finished.out, "");
    }
    if (c.errStart.empty()) {
      EXPECT_EQ(finished.err, "");
    }
  }
}

// Text nobody could read is not success; a command that went wrong keeps its own code.
TEST_P(CommandLine, OutputThatCannotBeWrittenGivesExitCode6) {
  struct Case {
    std::wstring arguments;
    DWORD exitCode;
  };
  const Case cases[] = {
      {L"--list", 6},
      {L"--help", 6},
      {L"--move " + Quoted(WithProcessId("Pellmora command line unread")) + L" 10 10", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.arguments));
    EXPECT_EQ(Run(c.arguments, Streams::kClosedOutput).exitCode, c.exitCode);
  }
}

TEST_P(CommandLine, ATargetThatDoesNotAnswerGetsTheMovePostedAndExitCode4) {
  for (const pellmora::e2e::WaitingCase& c : pellmora::e2e::kWaitingCases) {
    SCOPED_TRACE(c.name);
    const std::string title = WithProcessId(std::string("Pellmora command line sleepy ") + c.name);
    pellmora::e2e::SleepyWindow target(title, pellmora::e2e::kUntilWoken,
                                       {.placement = c.placement});
    const RECT start = FrameOf(target.Handle());
    if (c.asleepBeforehand) {
      target.FallAsleep();
    }

    const Finished posted = Run(L"--move " + Quoted(title) + L" 410 230");
    EXPECT_EQ(posted.exitCode, 4u) << posted.err;
    EXPECT_EQ(posted.err, "The window titled \"" + title +
                              "\" does not answer; it moves as soon as it does.\r\n");
    EXPECT_TRUE(target.Asleep() && !target.Overslept())
        << "Pellmora ended while the target still slept";

    target.WakeUp();
    const RECT expected{410, 230, 410 + Width(start), 230 + Height(start)};
    EXPECT_TRUE(WaitFor([&] { return SameRect(FrameOf(target.Handle()), expected); }))
        << "the posted move did not land";
  }
}

TEST_P(CommandLine, AFrameThatDidNotLandWhereAskedGetsExitCode5) {
  for (const pellmora::e2e::MoveOutcomeCase& c : pellmora::e2e::kMoveOutcomeCases) {
    if (!c.NamedByTitle()) {
      continue;
    }
    SCOPED_TRACE(c.name);
    const std::string title = WithProcessId(std::string("Pellmora command line ") + c.name);
    pellmora::e2e::SleepyWindow target(title, 0ms, c.behaviour);
    const RECT start = FrameOf(target.Handle());

    const Finished finished = Run(L"--move " + Quoted(title) + L" " + c.x + L" " + c.y);
    const bool moves = c.told == pellmora::e2e::Told::kNothing;
    const std::wstring text = pellmora::e2e::TextOf(c.told, Utf8ToWide(title), c);
    EXPECT_EQ(finished.exitCode, moves ? 0u : 5u);
    EXPECT_EQ(finished.err, text.empty() ? "" : WideToUtf8(text) + "\r\n");
    EXPECT_EQ(finished.out, "");
    const RECT frame = FrameOf(target.Handle());
    EXPECT_EQ(
        frame.left == std::stoi(std::wstring(c.x)) && frame.top == std::stoi(std::wstring(c.y)),
        moves)
        << "the frame is at (" << frame.left << ", " << frame.top << ")";
    EXPECT_EQ(Width(frame), Width(start));
  }
}

// Started from a shortcut there is nowhere to write: the windowed program's message comes in a
// box. The console twin never shows one.
TEST_P(CommandLine, WithoutStandardHandlesOrAConsoleAMessageBoxTellsWhatIsWrong) {
  if (GetConsoleWindow()) {
    GTEST_SKIP() << "the test runs in a console, which Pellmora would write to";
  }
  std::vector<pellmora::e2e::ShownMessage> seen;
  const Finished finished = RunPellmora(
      L"--move \"Pellmora no such window\" 10 ten", Streams::kNone,
      [&](DWORD id) {
        for (HWND window : TopLevelWindowsOf(id)) {
          if (IsWindowVisible(window) && pellmora::e2e::ButtonTitled(window, L"&OK")) {
            seen.push_back(pellmora::e2e::Inspect(window));
            PostMessageW(pellmora::e2e::ButtonTitled(window, L"&OK"), BM_CLICK, 0, 0);
            WaitFor([&] { return !IsWindow(window); });
          }
        }
      },
      ProgramPath());
  EXPECT_EQ(finished.exitCode, 2u);
  if (GetParam() == Program::kConsole) {
    EXPECT_TRUE(seen.empty()) << "the console twin showed a box";
    EXPECT_EQ(finished.windowsMade, 0) << "the console twin made a window";
    return;
  }
  EXPECT_GE(finished.windowsMade, 1)
      << "the windows of the box, as the other runs would show theirs";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(IsPlainMessageBox(
      seen[0], L"Please enter numbers only: y has 't', which is not a decimal digit", nullptr));
}

}  // namespace
