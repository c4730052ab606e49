// The main window moves other programs' windows to the typed position in physical pixels, also
// when its own thread sees the screen scaled (a window that does not know of DPI, on a monitor of
// another DPI than the form's), and its form keeps the scaling it was made with.

#include <gtest/gtest.h>

#include "dialog_watcher.h"
#include "dpi_unaware.h"
#include "main_window_fixture.h"
#include "rects.h"
#include "test_windows.h"

namespace {

using pellmora::testing::AtPpi;
using pellmora::testing::Height;
using pellmora::testing::kUnawareFrame;
using pellmora::testing::SameRect;
using pellmora::testing::ThreadInContext;
using pellmora::testing::UnawareWindow;
using pellmora::testing::Width;

class MainWindowDpiTest : public MainWindowTest {
 protected:
  // The window to move must exist before the main window lists it.
  void SetUp() override {
    if (!pellmora::testing::HasThreadContexts()) {
      GTEST_SKIP() << "this system has no DPI contexts";
    }
  }
};

TEST_F(MainWindowDpiTest, MovesAnUnawareWindowToTheTypedPhysicalPixelsFromAnUnawareThread) {
  UnawareWindow target(L"Pellmora unaware target of the main window");
  ASSERT_NE(target.Handle(), nullptr);
  MainWindowTest::SetUp();
  const int ppi = form_->Ppi();
  RECT client{};
  GetClientRect(form_->Handle(), &client);
  const int index = IndexOf(target.Handle());
  ASSERT_NE(index, -1);
  form_->ListBoxWindows.SetSelectedIndex(index);
  form_->edtLeft.SetText(L"300");
  form_->edtTop.SetText(L"240");
  const RECT physical = AtPpi(kUnawareFrame, ppi);

  {
    // The move called straight from a thread that sees the screen scaled: a message dispatched
    // to the form would put the thread in the form's own context first.
    const ThreadInContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
    // A move that went elsewhere would say so in a message box, which would wait for a click.
    pellmora::testing::DialogWatcher watcher(GetCurrentThreadId(),
                                             pellmora::testing::DialogWatcher::Close::kOkButton);
    form_->MoveSelectedWindow();
    EXPECT_TRUE(watcher.Stop().empty()) << "a message for a move that landed";
    EXPECT_TRUE(pellmora::testing::SameContext(pellmora::testing::ThreadContext(),
                                               DPI_AWARENESS_CONTEXT_UNAWARE))
        << "the thread is back in its own context after the move";
    form_->RefreshWindowList();
    EXPECT_EQ(IndexOf(target.Handle()), index);
    EXPECT_TRUE(pellmora::testing::SameContext(pellmora::testing::ThreadContext(),
                                               DPI_AWARENESS_CONTEXT_UNAWARE))
        << "and after a refresh";
  }
  const RECT expected = pellmora::testing::Frame(300, 240, Width(physical), Height(physical));
  EXPECT_TRUE(SameRect(pellmora::testing::UnawareFrameOf(target.Handle()),
                       pellmora::testing::AsUnawareSees(expected, ppi)));
  EXPECT_EQ(form_->Ppi(), ppi);
  RECT after{};
  GetClientRect(form_->Handle(), &after);
  EXPECT_TRUE(SameRect(after, client)) << "the form keeps its scaling";
}

}  // namespace
