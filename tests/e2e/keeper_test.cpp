// --keep, the resident keeper, driven as a user's session drives it: real windows, real changes
// of the monitors (the virtual desktop's size, which Wine changes for real and announces to every
// top-level window), and the keeper's own folder, which tells what it kept and did.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "details_line.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "keeper/keeper_menu.h"
#include "program_path.h"
#include "rects.h"
#include "sleepy_window.h"
#include "started_process.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using namespace std::chrono_literals;
using pellmora::e2e::DetailsLine;
using pellmora::e2e::Finished;
using pellmora::e2e::HandleText;
using pellmora::e2e::OwnProgramFile;
using pellmora::e2e::RunPellmora;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using pellmora::testing::Frame;
using pellmora::testing::FrameOf;
using pellmora::testing::PumpUntil;
using pellmora::testing::SameRect;
using pellmora::testing::StartedProcess;
using pellmora::testing::TestWindow;
using pellmora::testing::WithProcessId;
namespace fs = std::filesystem;

// Long enough for the settle time, three rounds of putting back, a look at every window (the
// pause before it is a thousand times as long as the last one took) and a layout's file written,
// on a slow machine; only a keeper that never gets there reaches it.
constexpr auto kPatience = 60s;

std::string ReadWhole(const fs::path& path) {
  const pellmora::forms::UniqueKernelHandle file(CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes;
  if (file.get() == INVALID_HANDLE_VALUE) {
    return bytes;
  }
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    bytes.append(buffer, read);
  }
  return bytes;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

bool SetDesktop(int width, int height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

class Keeper : public pellmora::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    width_ = static_cast<int>(mode.dmPelsWidth);
    height_ = static_cast<int>(mode.dmPelsHeight);
    static int made = 0;
    folder_ =
        fs::temp_directory_path() /
        ("pellmora-keeper-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made));
    fs::remove_all(folder_);
  }

  void TearDown() override {
    if (keeper_ && !keeper_->HasEnded()) {
      RunPellmora(L"--keep --stop");
      keeper_->WaitForExit(10s);
    }
    keeper_.reset();
    SetDesktop(width_, height_);
    if (HasFailure()) {
      std::cerr << "keeper.log:\n" << Log() << "\n";
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Starts the keeper with the test's folder, and waits until it has settled and keeps.
  void StartKeeper() {
    const std::size_t keeping = Count(Log(), "keeping");
    keeper_ = std::make_unique<StartedProcess>(pellmora::testing::ProgramPath(),
                                               L"--keep \"" + folder_.wstring() + L"\"");
    ASSERT_TRUE(WaitForLog("keeping", keeping + 1)) << "the keeper did not start keeping";
  }

  std::string Log() const { return ReadWhole(folder_ / "keeper.log"); }

  // Waits, taking the test windows' messages, until the log says `what` `times` times.
  bool WaitForLog(const std::string& what, std::size_t times) const {
    return PumpUntil([&] { return Count(Log(), what) >= times; }, kPatience);
  }

  // Changes the desktop's size, and waits until the keeper has settled on it and kept or put
  // back its windows.
  void ChangeDesktop(int width, int height) {
    const std::size_t keeping = Count(Log(), "keeping");
    ASSERT_TRUE(SetDesktop(width, height)) << width << "x" << height;
    ASSERT_TRUE(WaitForLog("keeping", keeping + 1))
        << "the keeper did not settle on " << width << "x" << height;
  }

  // The line the keeper's file for a desktop of that size holds for `window`; empty when none.
  std::string KeptLine(int width, int height, HWND window) const {
    const std::string name = std::to_string(width) + "x" + std::to_string(height) + " at 0,0.txt";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
      if (WideToUtf8(entry.path().filename().wstring()) != name) {
        continue;
      }
      const std::string bytes = ReadWhole(entry.path());
      const std::size_t at = bytes.find(HandleText(window) + "\t");
      if (at != std::string::npos && (at == 0 || bytes[at - 1] == '\n')) {
        return bytes.substr(at, bytes.find("\r\n", at) - at);
      }
    }
    return {};
  }

  // Waits until the keeper's file for the desktop of that size holds `line`.
  bool WaitUntilKept(int width, int height, HWND window, const std::string& line) const {
    return PumpUntil([&] { return KeptLine(width, height, window) == line; }, kPatience);
  }

  static std::string LineOf(HWND window, const char* state, const std::wstring& title) {
    return DetailsLine(HandleText(window), OwnProgramFile(), FrameOf(window), state, title);
  }

  int width_ = 0;
  int height_ = 0;
  fs::path folder_;
  std::unique_ptr<StartedProcess> keeper_;
};

std::unique_ptr<TestWindow> Window(const std::wstring& title, const RECT& frame) {
  return std::make_unique<TestWindow>(TestWindow::Options{.title = title,
                                                          .left = frame.left,
                                                          .top = frame.top,
                                                          .width = frame.right - frame.left,
                                                          .height = frame.bottom - frame.top});
}

// What the user left on each set of monitors comes back with that set: place, size and state,
// whatever the system or the user did to the windows meanwhile.
TEST_F(Keeper, PutsEveryWindowBackWhenItsMonitorsComeAgain) {
  const std::wstring normalTitle = WithProcessId(L"Kept normal");
  const std::wstring maximisedTitle = WithProcessId(L"Kept maximised");
  const std::wstring minimisedTitle = WithProcessId(L"Kept minimised");
  const auto normal = Window(normalTitle, Frame(700, 400, 420, 300));
  const auto maximised = Window(maximisedTitle, Frame(300, 200, 500, 350));
  const auto minimised = Window(minimisedTitle, Frame(900, 600, 380, 260));
  ShowWindow(maximised->Handle(), SW_MAXIMIZE);
  ShowWindow(minimised->Handle(), SW_SHOWMINNOACTIVE);
  const RECT normalFrame = FrameOf(normal->Handle());
  StartKeeper();
  const std::string normalLine = LineOf(normal->Handle(), "normal", normalTitle);
  ASSERT_TRUE(WaitUntilKept(width_, height_, normal->Handle(), normalLine));
  ASSERT_TRUE(WaitUntilKept(width_, height_, maximised->Handle(),
                            LineOf(maximised->Handle(), "maximized", maximisedTitle)));
  ASSERT_TRUE(WaitUntilKept(width_, height_, minimised->Handle(),
                            LineOf(minimised->Handle(), "minimized", minimisedTitle)));

  // The monitor shrinks; the system moves and shrinks what it holds onto what is left.
  ChangeDesktop(1024, 768);
  ShowWindow(maximised->Handle(), SW_SHOWNOACTIVATE);
  ShowWindow(minimised->Handle(), SW_SHOWNOACTIVATE);
  SetWindowPos(normal->Handle(), nullptr, 10, 10, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(maximised->Handle(), nullptr, 40, 40, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(minimised->Handle(), nullptr, 80, 80, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  // And the user places one of them there.
  SetWindowPos(normal->Handle(), nullptr, 600, 300, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT placedThere = FrameOf(normal->Handle());
  ASSERT_TRUE(
      WaitUntilKept(1024, 768, normal->Handle(), LineOf(normal->Handle(), "normal", normalTitle)));
  ASSERT_TRUE(WaitUntilKept(1024, 768, minimised->Handle(),
                            LineOf(minimised->Handle(), "normal", minimisedTitle)));

  ChangeDesktop(width_, height_);
  EXPECT_TRUE(SameRect(FrameOf(normal->Handle()), normalFrame));
  EXPECT_TRUE(IsZoomed(maximised->Handle()));
  EXPECT_TRUE(IsIconic(minimised->Handle()));
  EXPECT_NE(Log().find("\tnormal\t" + WideToUtf8(normalTitle)), std::string::npos);

  ChangeDesktop(1024, 768);
  EXPECT_TRUE(SameRect(FrameOf(normal->Handle()), placedThere));
  EXPECT_FALSE(IsZoomed(maximised->Handle()));
  EXPECT_FALSE(IsIconic(minimised->Handle()));
}

// Monitors that flicker on and off settle once: one putting back. A window moved a moment before
// the change is the system's doing as far as the keeper can tell, and goes back to where it was.
TEST_F(Keeper, AFlickerPutsBackOnceAndAMoveJustBeforeAChangeDoesNotCount) {
  const std::wstring title = WithProcessId(L"Kept through a flicker");
  const auto window = Window(title, Frame(500, 300, 400, 300));
  StartKeeper();
  const RECT kept = FrameOf(window->Handle());
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  const std::size_t settled = Count(Log(), "The monitors settled");
  const std::size_t changes = Count(Log(), "The monitors changed");

  SetWindowPos(window->Handle(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(SetDesktop(1024, 768));
    pellmora::testing::PumpPending();
    ASSERT_TRUE(SetDesktop(width_, height_));
    pellmora::testing::PumpPending();
  }
  ASSERT_TRUE(WaitForLog("Put back; keeping", 1));
  ASSERT_TRUE(PumpUntil([&] { return Count(Log(), "keeping") >= 2; }, kPatience));
  EXPECT_GE(Count(Log(), "The monitors changed"), changes + 1);
  EXPECT_EQ(Count(Log(), "The monitors settled"), settled + 1) << Log();
  EXPECT_EQ(Count(Log(), "Putting back 1 window\r\n"), 1u) << Log();
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), kept));
}

// A resume from sleep or an unlock with the same monitors is no change: what the user did just
// before stays as it is.
TEST_F(Keeper, MovesNothingWhenAResumeOrAnUnlockFindsTheSameMonitors) {
  const std::wstring title = WithProcessId(L"Kept through a resume");
  const auto window = Window(title, Frame(500, 300, 400, 300));
  StartKeeper();
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  ASSERT_NE(keeper, nullptr);

  SetWindowPos(window->Handle(), nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT moved = FrameOf(window->Handle());
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(keeper, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0,
                                  SMTO_ABORTIFHUNG, 5000, &ignored));
  ASSERT_TRUE(SendMessageTimeoutW(keeper, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0,
                                  SMTO_ABORTIFHUNG, 5000, &ignored));
  // Kept where the user put it: nothing put it back meanwhile.
  EXPECT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), moved));
  EXPECT_EQ(Count(Log(), "The monitors changed"), 0u) << Log();
}

// A window closed while its monitors were away is dropped from their layout, not told as a
// fault; one that does not answer is left for later, and the others come back all the same.
TEST_F(Keeper, DropsAClosedWindowAndGoesOnPastOneThatDoesNotAnswer) {
  const std::wstring keptTitle = WithProcessId(L"Kept and back");
  const std::wstring closedTitle = WithProcessId(L"Kept and closed");
  const auto kept = Window(keptTitle, Frame(600, 300, 400, 300));
  auto closed = Window(closedTitle, Frame(200, 500, 300, 200));
  pellmora::e2e::SleepyWindow sleepy(WideToUtf8(WithProcessId(L"Kept and asleep")),
                                     pellmora::e2e::kUntilWoken);
  StartKeeper();
  const RECT keptFrame = FrameOf(kept->Handle());
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, kept->Handle(), LineOf(kept->Handle(), "normal", keptTitle)));
  ASSERT_TRUE(WaitUntilKept(width_, height_, closed->Handle(),
                            LineOf(closed->Handle(), "normal", closedTitle)));
  ASSERT_FALSE(KeptLine(width_, height_, sleepy.Handle()).empty());

  ChangeDesktop(1024, 768);
  SetWindowPos(kept->Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(sleepy.Handle(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HWND closedHandle = closed->Handle();
  closed.reset();
  sleepy.FallAsleep();
  ChangeDesktop(width_, height_);
  sleepy.WakeUp();
  EXPECT_TRUE(SameRect(FrameOf(kept->Handle()), keptFrame));
  EXPECT_NE(Log().find("is titled \"" + WideToUtf8(closedTitle) + "\": dropped from the layout"),
            std::string::npos);
  EXPECT_NE(Log().find("does not answer"), std::string::npos);
  EXPECT_TRUE(
      PumpUntil([&] { return KeptLine(width_, height_, closedHandle).empty(); }, kPatience));
  EXPECT_EQ(keeper_->ExitCode(), std::nullopt) << "the keeper ended";
}

// The folder keeps what the keeper knew: a keeper started again puts the windows back from its
// files, and --restore reads those files as it reads a saved listing.
TEST_F(Keeper, ARestartedKeeperPutsBackFromItsFolderAndRestoreReadsItsFiles) {
  const std::wstring title = WithProcessId(L"Kept across a restart");
  const auto window = Window(title, Frame(650, 350, 400, 300));
  StartKeeper();
  const RECT kept = FrameOf(window->Handle());
  const std::string line = LineOf(window->Handle(), "normal", title);
  ASSERT_TRUE(WaitUntilKept(width_, height_, window->Handle(), line));
  const Finished stopped = RunPellmora(L"--keep --stop");
  EXPECT_EQ(stopped.exitCode, 0u) << stopped.err;
  EXPECT_EQ(keeper_->WaitForExit(10s), std::optional<DWORD>(0));

  SetWindowPos(window->Handle(), nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  StartKeeper();
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), kept));

  SetWindowPos(window->Handle(), nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  std::wstring file;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (entry.path().extension() == ".txt") {
      file = entry.path().wstring();
    }
  }
  const Finished restored = RunPellmora(L"--restore \"" + file + L"\"");
  EXPECT_EQ(restored.exitCode, 0u) << restored.err;
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), kept));
}

// A damaged file in the folder is told and kept byte for byte, never written over; the keeper
// goes on, keeping that set afresh.
TEST_F(Keeper, SetsADamagedFileAsideAndKeepsOn) {
  const std::wstring title = WithProcessId(L"Kept beside a damaged file");
  const auto window = Window(title, Frame(650, 350, 400, 300));
  StartKeeper();
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  RunPellmora(L"--keep --stop");
  keeper_->WaitForExit(10s);
  fs::path file;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (entry.path().extension() == ".txt") {
      file = entry.path();
    }
  }
  ASSERT_FALSE(file.empty());
  const std::string damaged = "0x1\tnotes.exe\tten\t20\t300\t200\tnormal\tNotes\r\n\xff\xfe";
  {
    std::FILE* out = _wfopen(file.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(damaged.data(), 1, damaged.size(), out);
    std::fclose(out);
  }

  StartKeeper();
  const fs::path aside =
      file.parent_path() / (file.stem().wstring() + L" (damaged)" + file.extension().wstring());
  EXPECT_EQ(ReadWhole(aside), damaged);
  EXPECT_NE(Log().find(WideToUtf8(file.wstring()) + ": line 1: "), std::string::npos) << Log();
  SetWindowPos(window->Handle(), nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  EXPECT_EQ(ReadWhole(aside), damaged);
}

TEST_F(Keeper, RunsOncePerSessionAndStopsWhenTold) {
  const Finished none = RunPellmora(L"--keep --stop");
  EXPECT_EQ(none.exitCode, 3u);
  EXPECT_EQ(none.err, "Pellmora: no keeper runs\r\n");

  StartKeeper();
  const Finished second = RunPellmora(L"--keep \"" + folder_.wstring() + L"/\"");
  EXPECT_EQ(second.exitCode, 0u);
  EXPECT_EQ(second.err, "Pellmora: a keeper runs already\r\n");
  // Another folder, or none, is not what runs: said, with the folder that is used.
  const std::string elsewhere = "Pellmora: a keeper runs already, with the folder " +
                                WideToUtf8(fs::absolute(folder_).wstring()) + "\r\n";
  const Finished withoutFolder = RunPellmora(L"--keep");
  EXPECT_EQ(withoutFolder.exitCode, 1u);
  EXPECT_EQ(withoutFolder.err, elsewhere);
  const Finished otherFolder = RunPellmora(L"--keep \"" + folder_.wstring() + L"-other\"");
  EXPECT_EQ(otherFolder.exitCode, 1u);
  EXPECT_EQ(otherFolder.err, elsewhere);
  EXPECT_FALSE(fs::exists(folder_.wstring() + L"-other"));
  EXPECT_EQ(keeper_->ExitCode(), std::nullopt);

  const Finished stopped = RunPellmora(L"--keep --stop");
  EXPECT_EQ(stopped.exitCode, 0u) << stopped.err;
  EXPECT_EQ(stopped.out + stopped.err, "");
  EXPECT_EQ(keeper_->WaitForExit(1s), std::optional<DWORD>(0));
}

// The icon's menu, as its commands reach the keeper's window.
TEST_F(Keeper, DoesWhatItsMenuSays) {
  const std::wstring title = WithProcessId(L"Kept for the menu");
  const auto window = Window(title, Frame(650, 350, 400, 300));
  const auto lost = Window(WithProcessId(L"Lost for the menu"), Frame(5000, 300, 300, 200));
  StartKeeper();
  const RECT kept = FrameOf(window->Handle());
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  ASSERT_NE(keeper, nullptr);
  const auto command = [&](WORD id) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(keeper, WM_COMMAND, id, 0, SMTO_NORMAL, 10'000, &ignored) != 0;
  };

  SetWindowPos(window->Handle(), nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(command(kPutWindowsBackNow));
  EXPECT_TRUE(PumpUntil([&] { return SameRect(FrameOf(window->Handle()), kept); }, 40s));

  SetWindowPos(lost->Handle(), nullptr, 5000, 300, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(command(kBringLostWindowsOntoTheScreen));
  EXPECT_TRUE(PumpUntil([&] { return FrameOf(lost->Handle()).right <= width_; }, kPatience));

  ASSERT_TRUE(command(kOpenPellmora));
  HWND opened = nullptr;
  EXPECT_TRUE(PumpUntil(
      [&] {
        opened = FindWindowW(L"TForm1", nullptr);
        return opened != nullptr;
      },
      kPatience));
  if (opened) {
    PostMessageW(opened, WM_CLOSE, 0, 0);
  }

  ASSERT_TRUE(command(kStopKeeping));
  EXPECT_EQ(keeper_->WaitForExit(10s), std::optional<DWORD>(0));
}

// A set whose last window closed has no file, never one that reads as damaged: a keeper started
// again finds nothing to set aside.
TEST_F(Keeper, ASetWhoseWindowsAllClosedHasNoFile) {
  const std::wstring title = WithProcessId(L"Kept and then closed");
  auto window = Window(title, Frame(650, 350, 400, 300));
  StartKeeper();
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  const fs::path file =
      folder_ / (std::to_string(width_) + "x" + std::to_string(height_) + " at 0,0.txt");
  ASSERT_TRUE(fs::exists(file));
  window.reset();
  ASSERT_TRUE(PumpUntil([&] { return !fs::exists(file); }, kPatience)) << Log();
  RunPellmora(L"--keep --stop");
  keeper_->WaitForExit(10s);
  StartKeeper();
  EXPECT_EQ(Count(Log(), "damaged"), 0u) << Log();
  EXPECT_EQ(Count(Log(), "holds no window"), 0u) << Log();
}

// A program that went to the notification area while its monitors were away keeps its place on
// them: its window is there, only hidden, and its line is not dropped.
TEST_F(Keeper, AHiddenWindowKeepsItsLineWhileItsMonitorsAreAway) {
  const std::wstring title = WithProcessId(L"Kept while hidden");
  const auto window = Window(title, Frame(650, 350, 400, 300));
  StartKeeper();
  const std::string line = LineOf(window->Handle(), "normal", title);
  ASSERT_TRUE(WaitUntilKept(width_, height_, window->Handle(), line));
  ChangeDesktop(1024, 768);
  ShowWindow(window->Handle(), SW_HIDE);
  ChangeDesktop(width_, height_);
  ASSERT_TRUE(WaitForLog("Put back; keeping 1 window", 1)) << Log();
  EXPECT_EQ(Count(Log(), "dropped from the layout"), 0u) << Log();
  EXPECT_EQ(KeptLine(width_, height_, window->Handle()), line);
  // Still kept once another window's move, seen after keeping began, has counted and been
  // written: a hidden window taken for a closed one would have gone from the layout by then.
  const std::wstring otherTitle = WithProcessId(L"Moved beside the hidden one");
  const auto other = Window(otherTitle, Frame(100, 100, 300, 200));
  ASSERT_TRUE(WaitUntilKept(width_, height_, other->Handle(),
                            LineOf(other->Handle(), "normal", otherTitle)));
  RunPellmora(L"--keep --stop");
  EXPECT_EQ(keeper_->WaitForExit(10s), std::optional<DWORD>(0));
  EXPECT_EQ(KeptLine(width_, height_, window->Handle()), line) << Log();
}

// A window that changes the monitors from inside its own move, as a dock does while the keeper puts
// the windows back: the putting back ends there, the new set settles as any other, and neither set
// takes the other's lines.
std::atomic<HWND> changesTheDesktopWhenMoved{nullptr};

LRESULT CALLBACK ChangingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING && window == changesTheDesktopWhenMoved.load() &&
      !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE)) {
    changesTheDesktopWhenMoved = nullptr;
    SetDesktop(1024, 768);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(Keeper, AChangeOfMonitorsWhilePuttingBackEndsItAndTheNewSetSettles) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ChangingProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PellmoraTestChangesTheDesktop";
  RegisterClassW(&windowClass);
  const std::wstring title = WithProcessId(L"Changes the monitors when moved");
  const pellmora::forms::UniqueWindow window(
      CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                      650, 350, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr));
  ASSERT_NE(window.get(), nullptr);
  StartKeeper();
  const std::string line = LineOf(window.get(), "normal", title);
  ASSERT_TRUE(WaitUntilKept(width_, height_, window.get(), line));

  ChangeDesktop(800, 600);
  SetWindowPos(window.get(), nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  changesTheDesktopWhenMoved = window.get();
  const std::size_t settledBefore = Count(Log(), "The monitors settled");
  const std::size_t keeping = Count(Log(), "keeping");
  ASSERT_TRUE(SetDesktop(width_, height_));
  ASSERT_TRUE(WaitForLog("The monitors settled: 1024x768 at 0,0", 1))
      << "the monitors the window brought did not settle";
  ASSERT_TRUE(WaitForLog("keeping", keeping + 1));
  const std::string log = Log();
  const std::size_t changed = log.find("The monitors changed: 1024x768");
  ASSERT_NE(changed, std::string::npos) << log;
  EXPECT_EQ(log.find("Put back; keeping", changed), std::string::npos)
      << "what the putting back found was kept:\n"
      << log;
  EXPECT_EQ(Count(log, "The monitors settled"), settledBefore + 2) << log;
  // The set the window was put back on keeps its own line, and 1024x768 none of it.
  EXPECT_EQ(KeptLine(width_, height_, window.get()), line);
  EXPECT_EQ(Count(log, "1024x768 at 0,0.txt"), 0u) << log;
  UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

// A putting back of many windows goes a slice at a time: the menu's commands and --keep --stop
// are answered in the middle of it, and a stop ends it where it is.
TEST_F(Keeper, AnswersWhilePuttingBackManyWindowsAndAStopEndsIt) {
  constexpr int kWindows = 1000;
  std::vector<std::unique_ptr<TestWindow>> windows;
  for (int i = 0; i < kWindows; ++i) {
    windows.push_back(Window(WithProcessId(L"Many " + std::to_wstring(i)),
                             Frame(20 + i % 40 * 20, 20 + i / 40 * 20, 200, 150)));
  }
  StartKeeper();
  const HWND last = windows.back()->Handle();
  ASSERT_TRUE(WaitUntilKept(
      width_, height_, last,
      LineOf(last, "normal", WithProcessId(L"Many " + std::to_wstring(kWindows - 1)))));
  ChangeDesktop(1024, 768);
  for (const auto& window : windows) {
    SetWindowPos(window->Handle(), nullptr, 7, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ASSERT_TRUE(SetDesktop(width_, height_));
  ASSERT_TRUE(WaitForLog("Putting back " + std::to_string(kWindows) + " windows", 1));
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  ASSERT_NE(keeper, nullptr);
  // A command the menu posts is handled before the putting back is done.
  ASSERT_TRUE(PostMessageW(keeper, WM_COMMAND, kPutWindowsBackNow, 0));
  ASSERT_TRUE(WaitForLog("Asked to put the windows back while they are put back already", 1));
  EXPECT_EQ(Count(Log(), "Put back; keeping"), 0u) << "answered only once the putting back ended";

  const Finished stopped = RunPellmora(L"--keep --stop");
  EXPECT_EQ(stopped.exitCode, 0u) << stopped.err;
  EXPECT_EQ(keeper_->WaitForExit(10s), std::optional<DWORD>(0));
  const std::string log = Log();
  EXPECT_EQ(Count(log, "Put back; keeping"), 0u) << "the stop waited for the putting back";
  EXPECT_LT(Count(log, "\tnormal\t"), static_cast<std::size_t>(kWindows))
      << "every window was put back before the stop was answered";
  EXPECT_NE(log.find("Stopped keeping the windows"), std::string::npos);
}

// The folder removed while the keeper runs is made again with the next write; a read-only file is
// left as it is and said so, and the polite end of a window asked to close writes what was kept
// since.
TEST_F(Keeper, WritesWhatItKeepsWhateverBecameOfItsFolderAndWhenAskedToClose) {
  const std::wstring title = WithProcessId(L"Kept through a removed folder");
  const auto window = Window(title, Frame(650, 350, 400, 300));
  StartKeeper();
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));

  fs::remove_all(folder_);
  SetWindowPos(window->Handle(), nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(
      WaitUntilKept(width_, height_, window->Handle(), LineOf(window->Handle(), "normal", title)));
  // Made again by the write itself, not only after a write failed for want of it.
  EXPECT_EQ(Count(Log(), "could not be written"), 0u) << Log();

  fs::path file;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (entry.path().extension() == ".txt") {
      file = entry.path();
    }
  }
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  SetWindowPos(window->Handle(), nullptr, 90, 100, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitForLog("is read-only, and is left as it is", 1));
  EXPECT_NE(KeptLine(width_, height_, window->Handle()), LineOf(window->Handle(), "normal", title));
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  ASSERT_NE(keeper, nullptr);
  ASSERT_TRUE(PostMessageW(keeper, WM_CLOSE, 0, 0));
  EXPECT_EQ(keeper_->WaitForExit(10s), std::optional<DWORD>(0));
  EXPECT_EQ(KeptLine(width_, height_, window->Handle()), LineOf(window->Handle(), "normal", title));
  EXPECT_NE(Log().find("Stopped keeping the windows: asked to close"), std::string::npos) << Log();
}

// A layout file that another program holds open is read once it is let go, and its windows put
// back; it is not taken for damaged. A file an earlier keeper left half written is removed.
TEST_F(Keeper, ReadsAFileInUseOnceItIsLetGo) {
  const std::wstring title = WithProcessId(L"Kept in a held file");
  const auto window = Window(title, Frame(650, 350, 400, 300));
  const RECT kept = FrameOf(window->Handle());
  fs::create_directories(folder_);
  const fs::path file =
      folder_ / (std::to_string(width_) + "x" + std::to_string(height_) + " at 0,0.txt");
  {
    std::FILE* out = _wfopen(file.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    const std::string line = LineOf(window->Handle(), "normal", title) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
  }
  const fs::path halfWritten = file.wstring() + L".new";
  {
    std::FILE* out = _wfopen(halfWritten.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
  }
  SetWindowPos(window->Handle(), nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  pellmora::forms::UniqueKernelHandle held(CreateFileW(
      file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
  keeper_ = std::make_unique<StartedProcess>(pellmora::testing::ProgramPath(),
                                             L"--keep \"" + folder_.wstring() + L"\"");
  ASSERT_TRUE(WaitForLog("cannot be read now", 1));
  EXPECT_FALSE(fs::exists(halfWritten));
  EXPECT_EQ(Count(Log(), "The monitors settled"), 0u) << Log();
  held.reset();
  ASSERT_TRUE(WaitForLog("Put back; keeping", 1));
  EXPECT_NE(Log().find("is read now"), std::string::npos) << Log();
  EXPECT_EQ(Count(Log(), "damaged"), 0u) << Log();
  EXPECT_TRUE(SameRect(FrameOf(window->Handle()), kept));
}

// "Open Pellmora" opens the window, also from a keeper that the console twin runs.
TEST_F(Keeper, OpensPellmorasWindowFromAKeeperTheConsoleTwinRuns) {
  ASSERT_FALSE(pellmora::testing::ConsoleProgramPath().empty())
      << "pass --console-program=<path of Pellmora.com>";
  keeper_ = std::make_unique<StartedProcess>(pellmora::testing::ConsoleProgramPath(),
                                             L"--keep \"" + folder_.wstring() + L"\"");
  ASSERT_TRUE(WaitForLog("keeping", 1));
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  ASSERT_NE(keeper, nullptr);
  ASSERT_TRUE(PostMessageW(keeper, WM_COMMAND, kOpenPellmora, 0));
  HWND opened = nullptr;
  EXPECT_TRUE(PumpUntil(
      [&] {
        opened = FindWindowW(L"TForm1", nullptr);
        return opened != nullptr;
      },
      kPatience))
      << Log();
  if (opened) {
    PostMessageW(opened, WM_CLOSE, 0, 0);
  }
}

// --keep --stop tells only a keeper: a window of the keeper's class in another program gets
// nothing, and the keeper's lock held by another program is said as such.
TEST_F(Keeper, StopsOnlyAKeeperAndSaysWhoHoldsItsLock) {
  WNDCLASSW windowClass{};
  std::atomic<int> commands = 0;
  static std::atomic<int>* counted = nullptr;
  counted = &commands;
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_COMMAND) {
      ++*counted;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  };
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kKeeperClass;
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  const pellmora::forms::UniqueWindow impostor(CreateWindowExW(0, kKeeperClass, L"", WS_POPUP, 0, 0,
                                                               0, 0, nullptr, nullptr,
                                                               windowClass.hInstance, nullptr));
  ASSERT_NE(impostor.get(), nullptr);

  const Finished none = RunPellmora(L"--keep --stop");
  EXPECT_EQ(none.exitCode, 3u);
  EXPECT_EQ(none.err, "Pellmora: no keeper runs\r\n");

  {
    const pellmora::forms::UniqueKernelHandle lock(
        CreateMutexW(nullptr, FALSE, L"Local\\PellmoraKeeper"));
    ASSERT_NE(lock.get(), nullptr);
    const std::string held =
        "Pellmora: the keeper's lock Local\\PellmoraKeeper is held by "
        "another program, and no keeper answers\r\n";
    const Finished stop = RunPellmora(L"--keep --stop");
    EXPECT_EQ(stop.exitCode, 7u);
    EXPECT_EQ(stop.err, held);
    const Finished keep = RunPellmora(L"--keep");
    EXPECT_EQ(keep.exitCode, 7u);
    EXPECT_EQ(keep.err, held);
  }

  StartKeeper();
  const Finished stopped = RunPellmora(L"--keep --stop");
  EXPECT_EQ(stopped.exitCode, 0u) << stopped.err;
  EXPECT_EQ(keeper_->WaitForExit(10s), std::optional<DWORD>(0));
  pellmora::testing::PumpPending();
  EXPECT_EQ(commands.load(), 0);
  UnregisterClassW(kKeeperClass, windowClass.hInstance);
}

// One right click on the icon: the shell tells of the button, then asks for the context menu.
// The menu opens once, at the point the shell gives.
TEST_F(Keeper, OneRightClickOpensOneMenu) {
  StartKeeper();
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  ASSERT_NE(keeper, nullptr);
  const auto menus = [] {
    std::vector<HWND> shown;
    for (HWND window : pellmora::testing::TopLevelWindows()) {
      wchar_t name[16] = {};
      GetClassNameW(window, name, 16);
      if (std::wstring(name) == L"#32768" && IsWindowVisible(window)) {
        shown.push_back(window);
      }
    }
    return shown;
  };
  const WPARAM at = MAKEWPARAM(300, 200);
  ASSERT_TRUE(PostMessageW(keeper, kKeeperIconMessage, at, MAKELPARAM(WM_RBUTTONDOWN, 1)));
  ASSERT_TRUE(PostMessageW(keeper, kKeeperIconMessage, at, MAKELPARAM(WM_RBUTTONUP, 1)));
  ASSERT_TRUE(PostMessageW(keeper, kKeeperIconMessage, at, MAKELPARAM(WM_CONTEXTMENU, 1)));
  ASSERT_TRUE(PumpUntil([&] { return !menus().empty(); }, kPatience)) << "no menu opened";
  // A command posted now is handled after whatever the clicks queued, a second menu included,
  // and from inside the menu that is open.
  ASSERT_TRUE(PostMessageW(keeper, WM_COMMAND, kBringLostWindowsOntoTheScreen, 0));
  ASSERT_TRUE(WaitForLog("Bringing lost windows onto the screen, as asked", 1));
  const std::vector<HWND> open = menus();
  EXPECT_EQ(open.size(), 1u) << "one click opened more than one menu";
  if (!open.empty()) {
    RECT frame{};
    GetWindowRect(open.front(), &frame);
    EXPECT_EQ(frame.left, 300) << "not opened at the point the shell gave";
  }
  for (HWND menu : open) {
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  EXPECT_TRUE(PumpUntil([&] { return menus().empty(); }, kPatience));
}

}  // namespace
