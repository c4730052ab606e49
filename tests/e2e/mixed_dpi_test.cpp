// A window of a program that knows nothing of DPI, on a monitor of more than 96 DPI, where the
// system scales it: Pellmora lists it, moves it and puts it back in physical pixels, the
// coordinates of a DPI-aware program, from its command line and from its window alike. Made at
// (100, 100) 400 x 300 by its own thread, it is at (150, 150) 600 x 450 at 144 DPI.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_line_run.h"
#include "details_line.h"
#include "dpi_unaware.h"
#include "pellmora_test.h"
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
using pellmora::e2e::RunPellmora;
using pellmora::e2e::TempFile;
using pellmora::e2e::WaitFor;
using pellmora::testing::AsUnawareSees;
using pellmora::testing::AtPpi;
using pellmora::testing::Frame;
using pellmora::testing::Height;
using pellmora::testing::kUnawareFrame;
using pellmora::testing::Quoted;
using pellmora::testing::SameRect;
using pellmora::testing::UnawareFrameOf;
using pellmora::testing::UnawareWindow;
using pellmora::testing::Width;
using pellmora::testing::WithProcessId;

class MixedDpi : public pellmora::e2e::PellmoraTest {
 protected:
  void SetUp() override {
    PellmoraTest::SetUp();
    if (!pellmora::testing::HasThreadContexts()) {
      GTEST_SKIP() << "this system has no DPI contexts";
    }
    target_ = std::make_unique<UnawareWindow>(title_);
    ASSERT_NE(target_->Handle(), nullptr);
  }

  // Whether the target's outer frame is `physical` in physical pixels, as its own thread sees
  // it. Frames are multiples of 6 pixels, which every DPI of the tests scales exactly.
  bool TargetAt(const RECT& physical) const {
    return SameRect(UnawareFrameOf(target_->Handle()), AsUnawareSees(physical, ppi_));
  }

  const std::wstring title_ = WithProcessId(L"Pellmora unaware window");
  const int ppi_ = pellmora::testing::ScreenPpi();
  const RECT physical_ = AtPpi(kUnawareFrame, ppi_);
  std::unique_ptr<UnawareWindow> target_;
};

TEST_F(MixedDpi, TheCommandLineListsMovesAndRestoresInPhysicalPixels) {
  const HWND window = target_->Handle();
  const std::string program = OwnProgramFile();
  const Finished listed = RunPellmora(L"--list --details");
  ASSERT_EQ(listed.exitCode, 0u) << listed.err;
  const std::vector<std::string> lines = LinesOf(listed.out);
  EXPECT_EQ(std::ranges::count(
                lines, DetailsLine(HandleText(window), program, physical_, "normal", title_)),
            1)
      << listed.out;

  const std::wstring handle = pellmora::forms::Utf8ToWide(HandleText(window));
  const Finished moved = RunPellmora(L"--move --handle " + handle + L" 300 240");
  EXPECT_EQ(moved.exitCode, 0u) << moved.err;
  EXPECT_TRUE(TargetAt(Frame(300, 240, Width(physical_), Height(physical_))));

  // The size as well: a layout saved on this monitor goes back to the pixel.
  const RECT saved = Frame(420, 180, Width(physical_) + 90, Height(physical_) + 60);
  const TempFile layout(DetailsLine(HandleText(window), program, saved, "normal", title_) + "\r\n");
  const Finished restored = RunPellmora(L"--restore " + Quoted(layout.Path()));
  EXPECT_EQ(restored.exitCode, 0u) << restored.err;
  EXPECT_TRUE(TargetAt(saved));
  EXPECT_EQ(LinesOf(restored.out), std::vector<std::string>{DetailsLine(HandleText(window), program,
                                                                        saved, "normal", title_)});
}

TEST_F(MixedDpi, TheMainWindowMovesToTheTypedPhysicalPixels) {
  ASSERT_NO_FATAL_FAILURE(StartPellmora());
  const std::vector<std::wstring> entries = program_->ListEntries();
  const auto found = std::ranges::find(entries, title_);
  ASSERT_NE(found, entries.end());
  SendMessageW(Controls().list, LB_SETCURSEL, static_cast<WPARAM>(found - entries.begin()), 0);
  SendMessageW(Controls().left, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"300"));
  SendMessageW(Controls().top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"240"));
  PostMessageW(Controls().move, BM_CLICK, 0, 0);
  const RECT expected = Frame(300, 240, Width(physical_), Height(physical_));
  EXPECT_TRUE(WaitFor([&] { return TargetAt(expected); }));
  EXPECT_EQ(program_->DialogWindowCount(), 0) << "nothing is shown for a move that landed";
}

}  // namespace
