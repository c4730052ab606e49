// `--wait`: a script that starts a program and places its window at once, with Pellmora.exe run
// as a program of its own while the window is still to come.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "command_line_run.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "host_processes.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "rects.h"
#include "started_process.h"
#include "temp_file.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::Finished;
using pellmora::e2e::FrameOf;
using pellmora::e2e::TempFile;
using pellmora::forms::UniqueKernelHandle;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::Frame;
using pellmora::testing::SameRect;
using pellmora::testing::TestWindow;
using pellmora::testing::WithProcessId;
using Clock = std::chrono::steady_clock;

std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

std::string FileName(const std::wstring& path) {
  return WideToUtf8(path.substr(path.find_last_of(L"\\/") + 1));
}

// The file name of this test's own program.
std::string OwnProgramFile() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return FileName(path);
}

// A line as --list --details writes it, for a window of this test's program.
std::string OwnLine(const RECT& frame, const std::wstring& title) {
  return "0x1\t" + OwnProgramFile() + "\t" + std::to_string(frame.left) + "\t" +
         std::to_string(frame.top) + "\t" + std::to_string(frame.right - frame.left) + "\t" +
         std::to_string(frame.bottom - frame.top) + "\tnormal\t" + WideToUtf8(title) + "\r\n";
}

class Wait : public pellmora::testing::ProgramTest {};

TEST_F(Wait, PlacesAWindowThatOpensWhileItWaits) {
  const RECT early = Frame(110, 120, 300, 200);
  const RECT late = Frame(123, 45, 280, 190);
  const std::wstring earlyTitle = WithProcessId(L"Open from the start");
  const std::wstring lateTitle = WithProcessId(L"Opened late");
  const TempFile layout(OwnLine(early, earlyTitle) + OwnLine(late, lateTitle));
  struct Case {
    const char* what;
    std::wstring arguments;
    bool restore;
  };
  const Case cases[] = {
      {"--move", L"--move --wait 10 " + Quoted(lateTitle) + L" 123 45", false},
      {"--restore", L"--restore --wait 10 " + Quoted(layout.Path()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto earlyWindow = std::make_unique<TestWindow>(
        TestWindow::Options{.title = earlyTitle, .left = 600, .top = 500});
    std::unique_ptr<TestWindow> lateWindow;
    UniqueKernelHandle process;
    // The late window opens once Pellmora waits for it: for --restore, once its first look has
    // put the early window back, with the late one's line still to come. A --move shows nothing
    // while it waits; it takes its messages only between two looks, and the system tells when
    // a program first waits for them.
    const auto waiting = [&](DWORD processId) {
      if (c.restore) {
        return SameRect(FrameOf(earlyWindow->Handle()), early);
      }
      if (!process) {
        process.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId));
      }
      return process && WaitForInputIdle(process.get(), 0) == 0;
    };
    const Finished run =
        pellmora::e2e::RunPellmora(c.arguments, pellmora::e2e::Streams::kPipes, [&](DWORD id) {
          if (!lateWindow && waiting(id)) {
            lateWindow = std::make_unique<TestWindow>(TestWindow::Options{
                .title = lateTitle, .left = 700, .top = 600, .width = 280, .height = 190});
          }
        });
    ASSERT_TRUE(lateWindow) << "Pellmora ended before the window opened: " << run.out << run.err;
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    const RECT frame = FrameOf(lateWindow->Handle());
    EXPECT_EQ(frame.left, late.left);
    EXPECT_EQ(frame.top, late.top);
    if (c.restore) {
      EXPECT_TRUE(SameRect(frame, late));
      EXPECT_TRUE(SameRect(FrameOf(earlyWindow->Handle()), early));
    }
  }
}

TEST_F(Wait, GivesUpWithExit3WhenTheTimeIsUp) {
  const std::string program = "absent-" + std::to_string(GetCurrentProcessId()) + ".exe";
  const std::wstring title = WithProcessId(L"Never opens");
  const TempFile layout("0x1\t" + program + "\t1\t2\t3\t4\tnormal\t" + WideToUtf8(title) + "\r\n");
  struct Case {
    std::wstring arguments;
    std::string told;
  };
  const Case cases[] = {
      {L"--move --wait 2 --process " + Utf8ToWide(program) + L" 1 1",
       "No window belongs to a program named \"" + program + "\"\r\n"},
      {L"--restore --wait 2.0 " + Quoted(layout.Path()),
       "No window of " + program + " is titled \"" + WideToUtf8(title) + "\"\r\n"},
  };
  // That it keeps looking until then is shown by cause in the test of a window that opens while
  // it waits; here only what it says once it gives up.
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.arguments));
    const Finished run = pellmora::e2e::RunPellmora(c.arguments);
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_EQ(run.err, c.told);
  }
}

// The waiting process and the wineserver that answers it, measured from the host, since Wine
// does not keep another process's times up to date.
TEST_F(Wait, TakesNextToNoProcessorTimeWhileItWaits) {
  const std::string marker = "idle-" + std::to_string(GetCurrentProcessId()) + ".exe";
  // What it says goes nowhere, rather than into a message box that would keep it running.
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  const UniqueKernelHandle nowhere(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE,
                                               &inheritable, OPEN_EXISTING, 0, nullptr));
  pellmora::testing::StartedProcess waiting(
      pellmora::testing::ProgramPath(),
      L"--move --wait 3 --process " + Utf8ToWide(marker) + L" 0 0",
      pellmora::testing::StartedProcess::StandardHandles{.output = nowhere.get(),
                                                         .error = nowhere.get()});
  std::optional<int> pellmora;
  for (int tries = 0; !pellmora && tries < 100; ++tries) {
    std::this_thread::sleep_for(20ms);
    pellmora = pellmora::e2e::HostProcessRunning("Pellmora.exe", marker);
  }
  ASSERT_TRUE(pellmora) << "the waiting Pellmora is no host process with " << marker;
  const std::optional<int> server = pellmora::e2e::WineServerOf(*pellmora);
  ASSERT_TRUE(server) << "no wineserver of this prefix";
  // Past its start, which costs what starting any Wine program costs.
  std::this_thread::sleep_for(700ms);
  // Windows made while it waits, which it watches on its own where the system announces only
  // their creation: one that stays hidden, and one shown under a title it does not wait for.
  const TestWindow hidden(
      TestWindow::Options{.title = WithProcessId(L"Made hidden"), .visible = false});
  const TestWindow shown(TestWindow::Options{.title = WithProcessId(L"Shown, not waited for")});
  const auto busy = [&] {
    return pellmora::e2e::HostProcessorTimeMs(*pellmora).value_or(-1) +
           pellmora::e2e::HostProcessorTimeMs(*server).value_or(-1);
  };
  const long long before = busy();
  const auto from = Clock::now();
  std::this_thread::sleep_for(1500ms);
  const long long after = busy();
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from);
  ASSERT_FALSE(waiting.HasEnded()) << "it ended before the span was measured";
  // A process that looks at the desktop in a loop takes a whole processor; one that waits for
  // the desktop to change, or looks ten times a second at most, a few per cent of one.
  EXPECT_LE(after - before, span.count() / 10)
      << "processor time of Pellmora and wineserver over " << span.count() << " ms";
  EXPECT_EQ(waiting.WaitForExit(10s), 3u);
}

TEST_F(Wait, RefusesSecondsThatAreNoNumber) {
  for (const wchar_t* arguments :
       {L"--move --wait ten T 1 1", L"--move --wait -1 T 1 1", L"--restore --wait 86401 x.txt",
        L"--restore --wait 1,5 x.txt"}) {
    SCOPED_TRACE(WideToUtf8(arguments));
    const Finished run = pellmora::e2e::RunPellmora(arguments);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(run.err.starts_with("Pellmora: --wait takes a number of seconds from 0 to 86400"))
        << run.err;
  }
}

}  // namespace
