/*
 * Builds a form's window from a layout table and then answers the window's messages.
 * CreateFromLayout binds the table to the controls and handlers the derived class has published,
 * fills controls_ and only then makes windows, so publishing has to come first. Afterwards
 * HandleMessage passes commands to the controls, size changes to the geometry and focus changes to
 * keys_, which all work on the same controls_.
 */
#include "forms/form.h"

#include <algorithm>
#include <utility>

#include "forms/control_kinds.h"
#include "forms/errors.h"
#include "forms/layout_resource.h"
#include "forms/text.h"

namespace pellmora::forms {

Form::Form(std::wstring className) : Component(kFormKind), className_(std::move(className)) {}

void Form::SetIcons(HICON icon, HICON smallIcon) {
  icon_ = icon;
  smallIcon_ = smallIcon;
}

void Form::Create() {
  CreateFromLayout(LoadLayoutResource(className_));
}

void Form::CreateFromLayout(std::string_view layoutText) {
  if (Handle()) {
    throw FormError(WideToUtf8(className_) + " is created already");
  }
  // Binding comes before any member changes: a faulty layout throws here and leaves the form as it
  // was.
  core::BoundLayout layout = Bind(layoutText);
  name_ = layout.form.name;
  ConnectEvents(*this, layout.form.events);
  controls_.clear();
  for (core::BoundControl& row : layout.controls) {
    // row.control is an index into published_, because Bind lists the controls in that order. The
    // events are connected before row is moved from.
    Control& control = *published_[row.control];
    ConnectEvents(control, row.events);
    controls_.push_back(
        {.control = control, .layout = std::move(row), .placed = {}, .parentAtPlacement = {}});
  }
  designBounds_ = layout.form.bounds;
  ppi_ = scaled_ ? ScreenPpi() : core::kDesignPpi;
  try {
    BuildWindow(layout.form);
    // OnCreate handlers see design-size positions; at another density the Place below overrides
    // any control they moved.
    Raise(events::kOnCreate);
    if (ppi_ != core::kDesignPpi) {
      geometry_.Place(Handle(), designBounds_, controls_, ppi_);
    }
    FormGeometry::KeepOnScreen(Handle());
    // This comes last because Place moves the controls, and the anchors must be measured from
    // their final positions.
    FormGeometry::RecordAnchors(controls_);
  } catch (...) {
    DestroyHandle();
    throw;
  }
}

core::BoundLayout Form::Bind(std::string_view layoutText) const {
  std::vector<core::DeclaredControl> controls;
  for (const Control* control : published_) {
    controls.push_back({control->Name(), &control->Kind().traits});
  }
  std::vector<std::string_view> handlers;
  for (const auto& [name, handler] : handlers_) {
    handlers.push_back(name);
  }
  try {
    return core::BindLayout(core::ParseLayout(layoutText), {.kind = &kFormKind.traits,
                                                            .kinds = KindTraitsTable(),
                                                            .controls = controls,
                                                            .handlers = handlers});
  } catch (const core::LayoutError& error) {
    throw FormError("Layout of " + WideToUtf8(className_) + ", " + error.what());
  }
}

// Binding checked every event and handler name: the lookups cannot miss.
void Form::ConnectEvents(Component& component, const std::vector<core::BoundEvent>& events) {
  for (const core::BoundEvent& bound : events) {
    const auto handler =
        std::ranges::find(handlers_, bound.handler, &std::pair<std::string, EventHandler>::first);
    component.Bind(bound.event, handler->second);
  }
}

// The window and its controls at design density, with the font for it.
void Form::BuildWindow(const core::BoundForm& layout) {
  window_.Create(className_, icon_, smallIcon_, Utf8ToWide(layout.text), layout.bounds);
  // FontFor keeps this font as the current one, so the Place below has none to swap.
  ControlWindows::Create(controls_, Handle(), geometry_.FontFor(core::kDesignPpi));
  ControlWindows::ApplyWindowOrder(controls_);
  geometry_.Place(Handle(), designBounds_, controls_, core::kDesignPpi);
}

void Form::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

bool Form::TranslateKeys(MSG& msg) {
  return Handle() && keys_.Translate(Handle(), controls_, msg);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // lParam is the control's window; for a menu or accelerator it is 0, FindControl returns
      // null and the default handling follows.
      if (Control* control = FindControl(controls_, reinterpret_cast<HWND>(lParam))) {
        // A disabled form has a modal box open. A press posted from outside still reaches the
        // button through the box's message loop; it must not start a second command.
        if (IsWindowEnabled(Handle())) {
          control->OnCommand(HIWORD(wParam));
        }
        return 0;
      }
      break;
    case WM_SIZE:
      // A minimized form has an empty client area, and following its edges would misplace the
      // anchored controls.
      if (wParam != SIZE_MINIMIZED) {
        FormGeometry::FollowAnchors(controls_);
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        keys_.RememberFocus(controls_);
      }
      // DefWindowProcW must still see this message: on activation it gives the form the focus, and
      // the resulting WM_SETFOCUS restores the remembered control.
      break;
    case WM_SETFOCUS:
      keys_.RestoreFocus(Handle(), controls_);
      return 0;
    case WM_DESTROY:
      if (quitOnDestroy_) {
        PostQuitMessage(0);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Handle(), message, wParam, lParam);
}

}  // namespace pellmora::forms
