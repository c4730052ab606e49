/*
 * Sizes a form and its controls for a pixel density and keeps anchored controls at their parent's
 * edges. Place scales the layout's design units to pixels and swaps the font when the density
 * changes. RecordAnchors then stores each control's position and its parent's client size, and
 * FollowAnchors computes later positions from that record, so recording has to come after the last
 * Place.
 */
#include "forms/form_geometry.h"

#include <utility>

#include "core/placement.h"
#include "core/scaling.h"
#include "forms/control_kinds.h"
#include "forms/device_context.h"
#include "forms/errors.h"

namespace pellmora::forms {
namespace {

// Where a group box's client area starts inside its frame, in design units: below the caption.
constexpr int kGroupBoxClientLeft = 2;
constexpr int kGroupBoxClientTop = 18;

// The system's message font at `ppi`. The system reports it for the screen's density; it is
// brought back to design units first so that an unscaled form gets the design-size font.
UniqueFont CreateUiFont(int ppi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    ThrowLastError("SystemParametersInfo(SPI_GETNONCLIENTMETRICS)");
  }
  LOGFONTW font = metrics.lfMessageFont;
  // With the screen at 144 pixels per inch, a reported height of -18 becomes -12 in design units;
  // the next line makes it -18 again for 144, or leaves -12 for 96.
  const int designHeight = MulDiv(font.lfHeight, core::kDesignPpi, ScreenPpi());
  font.lfHeight = core::ScaleToPpi(designHeight, ppi);
  UniqueFont created(CreateFontIndirectW(&font));
  if (!created) {
    ThrowLastError("CreateFontIndirect");
  }
  return created;
}

// The control's place in its parent's client area, in physical pixels.
core::Bounds PlacementOf(const Control& control) {
  const RECT bounds = control.BoundsInParent();
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

core::ClientSize ClientSizeOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  return {client.right, client.bottom};
}

void MoveControl(const Control& control, int left, int top, int width, int height) {
  SetWindowPos(control.Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int ScreenPpi() {
  ScreenDC screen;
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

HFONT FormGeometry::FontFor(int ppi) {
  // A call for the same density returns the same handle; a new density replaces the font, so
  // windows must not still be using the old one.
  if (!font_ || fontPpi_ != ppi) {
    font_ = CreateUiFont(ppi);
    fontPpi_ = ppi;
  }
  return font_.get();
}

void FormGeometry::Place(HWND form, const core::Bounds& formBounds,
                         std::span<const FormControl> controls, int ppi) {
  if (font_ && fontPpi_ != ppi) {
    // The controls take the new font before the old one goes.
    UniqueFont font = CreateUiFont(ppi);
    for (const FormControl& entry : controls) {
      entry.control.SetFont(font.get());
    }
    font_ = std::move(font);
    fontPpi_ = ppi;
  }

  RECT outer{0, 0, core::ScaleToPpi(formBounds.width, ppi),
             core::ScaleToPpi(formBounds.height, ppi)};
  // The layout gives the client size, and this adds the frame and caption. Left and top may turn
  // negative, hence the subtractions below.
  AdjustWindowRectEx(&outer, kFormKind.style, FALSE, kFormKind.exStyle);
  // The form is sized before its controls: its WM_SIZE may move anchored controls from an outdated
  // record, and the loop below then puts them right.
  SetWindowPos(form, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (const FormControl& entry : controls) {
    const core::Bounds bounds = core::ScaleRect(entry.layout.bounds, ppi);
    int left = bounds.left;
    int top = bounds.top;
    if (entry.layout.parent) {  // inside a group box, below its caption
      // At 144 pixels per inch, a child at 10,10 scales to 15,15; the offsets 2 and 18 become 3
      // and 27, which puts it at 18,42.
      left += core::ScaleToPpi(kGroupBoxClientLeft, ppi);
      top += core::ScaleToPpi(kGroupBoxClientTop, ppi);
    }
    MoveControl(entry.control, left, top, bounds.width, bounds.height);
  }
  InvalidateRect(form, nullptr, TRUE);
}

void FormGeometry::KeepOnScreen(HWND form) {
  RECT frame{};
  GetWindowRect(form, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor)) {
    // Without monitor data the window stays where it is.
    return;
  }
  const RECT& area = monitor.rcWork;
  const core::ScreenPoint placed =
      core::FitInside({frame.left, frame.top, frame.right, frame.bottom},
                      {area.left, area.top, area.right, area.bottom});
  if (placed.x != frame.left || placed.y != frame.top) {
    SetWindowPos(form, nullptr, placed.x, placed.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void FormGeometry::RecordAnchors(std::span<FormControl> controls) {
  for (FormControl& entry : controls) {
    entry.placed = PlacementOf(entry.control);
    // The parent may be a group box rather than the form, so its size is read for each control.
    entry.parentAtPlacement = ClientSizeOf(GetParent(entry.control.Handle()));
  }
}

void FormGeometry::FollowAnchors(std::span<const FormControl> controls) {
  for (const FormControl& entry : controls) {
    const unsigned anchors = entry.layout.anchors;
    // Child coordinates count from the parent's top left corner, so controls anchored only there
    // need no move.
    if (!(anchors & (core::kAnchorRight | core::kAnchorBottom))) {
      continue;
    }
    // Starting from the record, not the current position, keeps repeated resizing from adding up
    // errors. A right-anchored edge at 280 in a parent 300 wide goes to 380 when the parent is
    // 400. The parent's size is read live, so a group box must come before its children.
    const core::Bounds now =
        core::FollowAnchors(entry.placed, entry.parentAtPlacement,
                            ClientSizeOf(GetParent(entry.control.Handle())), anchors);
    MoveControl(entry.control, now.left, now.top, now.width, now.height);
  }
}

}  // namespace pellmora::forms
