// The built program, started as its own process.

#include <gtest/gtest.h>

#include <chrono>

#include "started_process.h"
#include "core/scaling.h"
#include "program_path.h"
#include "rects.h"
#include "test_windows.h"

namespace {

using pellmora::testing::MainWindowOf;

class Program : public pellmora::testing::ProgramTest {};

TEST_F(Program, ShowsItsMainWindowAndEndsWithZeroWhenItIsClosed) {
  pellmora::testing::StartedProcess program(pellmora::testing::ProgramPath());

  HWND window = nullptr;
  // The window belongs to another process and appears in its own time, so it is polled for. A
  // failure here does not end the test, so the exit code is still checked below.
  EXPECT_TRUE(pellmora::testing::PumpUntil(
      [&] { return (window = MainWindowOf(program.Id())) != nullptr; }, std::chrono::seconds(30)));
  if (window) {
    const int ppi = pellmora::testing::ScreenPpi();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, pellmora::core::ScaleToPpi(716, ppi)) << "scaled to the screen";
    EXPECT_EQ(client.bottom, pellmora::core::ScaleToPpi(393, ppi));
    const RECT outer = pellmora::testing::FrameOf(window);
    // Up to 144 ppi the window must open exactly at (590, 404). Above that only its frame lying
    // wholly inside the work area is checked, since a larger scaled window may not fit from that
    // corner.
    if (ppi <= 144) {
      EXPECT_EQ(outer.left, 590);
      EXPECT_EQ(outer.top, 404);
    } else {
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      EXPECT_TRUE(outer.left >= work.left && outer.top >= work.top && outer.right <= work.right &&
                  outer.bottom <= work.bottom)
          << "the whole window is on the screen";
    }
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Veltrano - Pellmora");
    // Posting returns at once, so a program that is slow to close is caught by the time limit on
    // the wait below.
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0u);
}

}  // namespace
