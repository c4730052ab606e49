/*
 * Checks the main window as the fixture builds it: its place on the screen, the layout of its
 * controls, the stored texts and styles, the Tab order and the effect of a resize. Expected sizes
 * are written in design units and go through the fixture's Scale, so one table serves every screen
 * density. The form is made anew and hidden for each test; the Tab test alone shows it, since the
 * keyboard focus needs a window in front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "main_window_fixture.h"
#include "rects.h"
#include "test_windows.h"

namespace {

using pellmora::testing::BringToFront;
using pellmora::testing::FrameOf;
using pellmora::testing::Height;
using pellmora::testing::PressKey;
using pellmora::testing::PumpUntil;
using pellmora::testing::SameRect;
using pellmora::testing::Width;

TEST_F(MainWindowTest, OpensAtItsStoredPlaceWithTheControlsScaledToTheScreen) {
  EXPECT_EQ(form_->Ppi(), pellmora::testing::ScreenPpi());
  const RECT outer = FrameOf(form_->Handle());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(
      GetMonitorInfoW(MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  // The work area leaves out the taskbar, so a window inside it is not covered by that either.
  const RECT& work = monitor.rcWork;
  EXPECT_GE(outer.left, work.left);
  EXPECT_GE(outer.top, work.top);
  EXPECT_LE(outer.right, work.right) << "the whole window is on the screen";
  EXPECT_LE(outer.bottom, work.bottom);
  if (form_->Ppi() <= 144) {
    EXPECT_EQ(outer.left, 590);
    EXPECT_EQ(outer.top, 404);
  } else {
    // Too large for its stored place at this density: shifted just enough to fit.
    EXPECT_EQ(outer.left, std::min<LONG>(590, work.right - Width(outer)));
    // With a work area ending at 1040 and a frame 800 high, the top is min(404, 240) = 240. Where
    // the frame still fits, 404 stays.
    EXPECT_EQ(outer.top, std::min<LONG>(404, work.bottom - Height(outer)));
    // At least one edge must have been shifted; a window that fits at its stored place at this
    // density fails here.
    EXPECT_TRUE(outer.left < 590 || outer.top < 404);
  }
  RECT client{};
  GetClientRect(form_->Handle(), &client);
  // The client area is measured and not the frame, whose borders and title bar are sized by the
  // system.
  EXPECT_EQ(Width(client), Scale(716));
  EXPECT_EQ(Height(client), Scale(393));
  // Plain numbers at 144 ppi, 716 * 1.5 = 1074 and 416 * 1.5 = 624, check the result without going
  // through Scale, which relies on the program's own scaling function.
  if (form_->Ppi() == 144) {
    EXPECT_EQ(Width(client), 1074);
    EXPECT_EQ(Width(form_->ListBoxWindows.BoundsInParent()), 624);
  }

  // Bounds in design units, relative to the control's parent. The control is held by reference, so
  // the table must not outlive the form.
  struct Expected {
    const pellmora::forms::Control& control;
    int left, top, width, height;
  };
  const Expected onForm[] = {
      {form_->ListBoxWindows, 9, 23, 416, 327},
      {form_->Label1, 9, 5, 52, 15},
      {form_->GroupBox1, 439, 23, 263, 201},
      {form_->ButtonRefreshWindows, 9, 357, 123, 25},
  };
  for (const Expected& e : onForm) {
    SCOPED_TRACE(e.control.Name());
    const RECT r = e.control.BoundsInParent();
    EXPECT_EQ(GetParent(e.control.Handle()), form_->Handle());
    EXPECT_EQ(r.left, Scale(e.left));
    EXPECT_EQ(r.top, Scale(e.top));
    EXPECT_EQ(Width(r), Scale(e.width));
    EXPECT_EQ(Height(r), Scale(e.height));
  }

  // Inside the group box the offset of its client area is the toolkit's; the controls keep
  // their distances to each other and their sizes.
  const RECT left = form_->edtLeft.BoundsInParent();
  // Positions in here count only as distances from edtLeft, whose own entry is (18, 37). Label2
  // lies above it, so its expected distance is negative: 14 - 37 = -23 at 96 ppi.
  const Expected inGroup[] = {
      {form_->Label2, 18, 14, 37, 15},
      {form_->Label3, 18, 73, 38, 15},
      {form_->edtLeft, 18, 37, 80, 23},
      {form_->edtTop, 18, 96, 80, 23},
      {form_->ButtonMoveWindow, 18, 128, 153, 25},
  };
  const RECT group = form_->GroupBox1.BoundsInParent();
  for (const Expected& e : inGroup) {
    SCOPED_TRACE(e.control.Name());
    const RECT r = e.control.BoundsInParent();
    EXPECT_EQ(GetParent(e.control.Handle()), form_->GroupBox1.Handle());
    EXPECT_EQ(r.left - left.left, Scale(e.left) - Scale(18));
    // Both ends are scaled before they are subtracted, as the controls are placed one by one.
    // Scaling the difference instead could round to a pixel more or less.
    EXPECT_EQ(r.top - left.top, Scale(e.top) - Scale(37));
    EXPECT_EQ(Width(r), Scale(e.width));
    EXPECT_EQ(Height(r), Scale(e.height));
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, Width(group));
    EXPECT_LE(r.bottom, Height(group));
  }

  // The text is as large as the system's own at this density, which it reports scaled to it.
  NONCLIENTMETRICSW metrics{};
  // The system reads the structure's size from this field, and the call fails when it is not set.
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  for (const Expected& e : onForm) {
    SCOPED_TRACE(e.control.Name());
    LOGFONTW font{};
    ASSERT_TRUE(
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(e.control.Handle(), WM_GETFONT, 0, 0)),
                   sizeof(font), &font));
    // Font heights are whole pixels, so two ways of scaling the same font may differ by one.
    EXPECT_NEAR(font.lfHeight, metrics.lfMessageFont.lfHeight, 1);
  }
}

TEST_F(MainWindowTest, ShowsTheStoredTextsAndStartsHiddenWithNothingSelected) {
  EXPECT_FALSE(IsWindowVisible(form_->Handle()));
  EXPECT_EQ(form_->Name(), "Form1");
  wchar_t caption[64] = {};
  GetWindowTextW(form_->Handle(), caption, 64);
  EXPECT_STREQ(caption, L"Veltrano - Pellmora");
  EXPECT_EQ(form_->Label1.Text(), L"Windows:");
  EXPECT_EQ(form_->GroupBox1.Text(), L"Move to position");
  EXPECT_EQ(form_->Label2.Text(), L"x (left):");
  EXPECT_EQ(form_->Label3.Text(), L"y (top):");
  EXPECT_EQ(form_->edtLeft.Text(), L"10");
  EXPECT_EQ(form_->edtTop.Text(), L"10");
  EXPECT_EQ(form_->ButtonMoveWindow.Text(), L"Move window");
  EXPECT_EQ(form_->ButtonRefreshWindows.Text(), L"Refresh");
  EXPECT_EQ(form_->ListBoxWindows.SelectedIndex(), -1);
  // An edit control has a far lower limit for typed text until it is told otherwise, so this value
  // shows that the form raised it.
  EXPECT_GE(SendMessageW(form_->edtLeft.Handle(), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE)
      << "the fields take text of any length";

  const LONG_PTR style = GetWindowLongPtrW(form_->Handle(), GWL_STYLE);
  // The constant is several style bits together; comparing with the whole mask makes sure that
  // none of them is missing.
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  const LONG_PTR listStyle = GetWindowLongPtrW(form_->ListBoxWindows.Handle(), GWL_STYLE);
  // Sorting would part the list's rows from the form's entries, which are matched by index. With
  // multiple selection, one selected index could not name the window to move.
  EXPECT_EQ(listStyle & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0);
  // Without this style a list box shrinks to a whole number of rows and would miss its scaled
  // height.
  EXPECT_NE(listStyle & LBS_NOINTEGRALHEIGHT, 0);
  for (const pellmora::forms::Button* button :
       {&form_->ButtonMoveWindow, &form_->ButtonRefreshWindows}) {
    EXPECT_EQ(GetWindowLongPtrW(button->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0)
        << "neither button is the default";
  }
}

TEST_F(MainWindowTest, TabGoesListThenTheGroupThenRefreshAndShiftTabBack) {
  form_->Show();
  ASSERT_TRUE(BringToFront(form_->Handle()));
  EXPECT_EQ(GetFocus(), form_->ListBoxWindows.Handle());

  // The list, where the focus starts, comes last, so the forward pass closes the circle.
  const HWND cycle[] = {form_->edtLeft.Handle(), form_->edtTop.Handle(),
                        form_->ButtonMoveWindow.Handle(), form_->ButtonRefreshWindows.Handle(),
                        form_->ListBoxWindows.Handle()};
  for (HWND expected : cycle) {
    PressKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == expected; }));
  }
  // The focus is on cycle[4] by now, so going back starts at cycle[3], the Refresh button, and
  // ends at edtLeft.
  for (int i = 3; i >= 0; --i) {
    PressKey(VK_TAB, /*withShift=*/true);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == cycle[i]; }));
  }
}

// A list or an edit without a name of its own is named after the label just before it in window
// order: that is what a screen reader reads for it. The Tab cycle above stays as it is.
TEST_F(MainWindowTest, EachFieldComesRightAfterTheLabelThatNamesIt) {
  const std::pair<const pellmora::forms::Control*, const pellmora::forms::Control*> named[] = {
      {&form_->ListBoxWindows, &form_->Label1},
      {&form_->edtLeft, &form_->Label2},
      {&form_->edtTop, &form_->Label3},
  };
  for (const auto& [field, label] : named) {
    SCOPED_TRACE(field->Name());
    // For child windows GW_HWNDPREV gives the sibling one place earlier in the order that Tab
    // follows too. Creating or reordering a control between the two breaks the pair.
    EXPECT_EQ(GetWindow(field->Handle(), GW_HWNDPREV), label->Handle());
    EXPECT_EQ(GetWindowLongPtrW(label->Handle(), GWL_STYLE) & WS_TABSTOP, 0)
        << "labels are no tab stops";
  }
}

TEST_F(MainWindowTest, ResizingGrowsTheListAndRefreshFollowsTheBottomEdge) {
  const pellmora::forms::Control* fixed[] = {
      &form_->Label1, &form_->GroupBox1, &form_->edtLeft,         &form_->edtTop,
      &form_->Label2, &form_->Label3,    &form_->ButtonMoveWindow};
  std::vector<RECT> before;
  for (const auto* control : fixed) {
    before.push_back(control->BoundsInParent());
  }
  const RECT list = form_->ListBoxWindows.BoundsInParent();
  const RECT refresh = form_->ButtonRefreshWindows.BoundsInParent();
  RECT client{};
  GetClientRect(form_->Handle(), &client);
  const LONG listGap = client.bottom - list.bottom;
  const LONG refreshGap = client.bottom - refresh.bottom;
  // In design units the gap is 393 - 23 - 327 = 43. One pixel is allowed because position, height
  // and client area are rounded separately.
  EXPECT_NEAR(listGap, Scale(43), 1);

  // The control a click at the centre of `control` lands on.
  const auto controlAtCentreOf = [&](const pellmora::forms::Control& control) {
    const RECT r = control.BoundsInParent();
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The point is in the form's client coordinates, so this works for direct children of the form
    // and not for controls inside the group box.
    return ChildWindowFromPointEx(form_->Handle(), centre, CWP_SKIPINVISIBLE);
  };
  EXPECT_EQ(controlAtCentreOf(form_->ButtonRefreshWindows), form_->ButtonRefreshWindows.Handle());

  const RECT outer = FrameOf(form_->Handle());
  // Each amount is added to the first height, not to the last one: the window grows, shrinks,
  // grows a lot and ends smaller than it began. Rounding errors that add up from one resize to the
  // next would show.
  for (int extra : {150, 8, 600, -100}) {
    SCOPED_TRACE(extra);
    // The width grows by 80 as well, which must leave the list's width alone. The form belongs to
    // this thread, so its size messages are handled before the call returns and the bounds can be
    // read at once.
    SetWindowPos(form_->Handle(), nullptr, 0, 0, Width(outer) + 80, Height(outer) + extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(form_->Handle(), &client);
    const RECT resized = form_->ListBoxWindows.BoundsInParent();
    EXPECT_EQ(client.bottom - resized.bottom, listGap);
    EXPECT_EQ(resized.top, list.top);
    EXPECT_EQ(Width(resized), Width(list));

    const RECT button = form_->ButtonRefreshWindows.BoundsInParent();
    EXPECT_EQ(client.bottom - button.bottom, refreshGap) << "Refresh keeps its gap to the bottom";
    EXPECT_EQ(button.left, refresh.left);
    EXPECT_EQ(Width(button), Width(refresh));
    EXPECT_EQ(Height(button), Height(refresh));
    EXPECT_EQ(controlAtCentreOf(form_->ButtonRefreshWindows), form_->ButtonRefreshWindows.Handle())
        << "nothing covers Refresh";

    for (std::size_t i = 0; i < std::size(fixed); ++i) {
      EXPECT_TRUE(SameRect(fixed[i]->BoundsInParent(), before[i])) << fixed[i]->Name();
    }
  }
}

}  // namespace
