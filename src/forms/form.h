#pragma once

// A top-level window built from its stored layout: the controls, their geometry, texts, tab
// order, anchors and event bindings all come from the layout table; the subclass declares its
// controls with PELLMORA_CONTROL and publishes its handler methods with PELLMORA_HANDLER, both
// under the names the table uses.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/layout_binding.h"
#include "core/scaling.h"
#include "forms/control_windows.h"
#include "forms/controls.h"
#include "forms/dialog_keys.h"
#include "forms/form_control.h"
#include "forms/form_geometry.h"
#include "forms/window_link.h"

// A control member of a form, published under its own name: `PELLMORA_CONTROL(Button, Go);`.
#define PELLMORA_CONTROL(Kind, name) \
  Kind name {                        \
    *this, #name                     \
  }

// In a form's constructor: publishes the handler method `name` under its own name.
#define PELLMORA_HANDLER(name) \
  PublishHandler(#name, this, &std::remove_cvref_t<decltype(*this)>::name)

namespace pellmora::forms {

// Coordinates the parts that build and run a form: binding its layout (core/layout_binding.h),
// its window (window_link.h), its controls' windows (control_windows.h), their geometry
// (form_geometry.h) and its keyboard (dialog_keys.h).
class Form : public Component, private WindowTarget {
 public:
  // `className` names both the window class and the layout resource the form is built from.
  explicit Form(std::wstring className);
  // The window should be gone by now (see FormPtr). If it is not, it is cut off from the form
  // before it is destroyed: the members of the derived form have gone already.
  ~Form() override = default;

  // Builds the window from the layout resource named after the class (type RCDATA), fires
  // OnCreate, then, when the form is scaled, lays it out again for the screen's pixel density
  // and shifts the window onto its monitor's work area where it does not fit there. The window
  // stays hidden. Throws FormError for a faulty layout and SystemCallError for a refused call;
  // on failure no window of the form is left behind.
  void Create();
  // The same from a layout table given as text.
  void CreateFromLayout(std::string_view layoutText);

  // On: the layout, which is at 96 pixels per inch, is scaled to the screen's density. Off
  // until the application (Application::SetScaled) or whoever builds the form turns it on.
  void SetScaled(bool scaled) { scaled_ = scaled; }
  void SetIcons(HICON icon, HICON smallIcon);
  // The main form ends the message loop when its window is destroyed.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

  HWND Handle() const { return window_.Handle(); }
  const std::wstring& ClassName() const { return className_; }
  // Pixels per inch the form is laid out for.
  int Ppi() const { return ppi_; }

  void Show();
  // Destroys the window and its controls while the form object is whole.
  void DestroyHandle() { window_.Destroy(); }

  // Keyboard navigation for a message bound for this form (see DialogKeys). Returns true when
  // the message was handled here.
  bool TranslateKeys(MSG& msg);

  // An exception a handler raised while a window message was processed, if any.
  std::exception_ptr TakePendingError() { return window_.TakePendingError(); }

  // The form that `window` belongs to (the form window itself or any control on it), or null.
  static Form* FromHandle(HWND window) { return WindowLink::FormOf(window); }

 protected:
  template <typename Derived>
  void PublishHandler(std::string_view name, Derived* self,
                      void (Derived::*handler)(Component& sender)) {
    handlers_.push_back(
        {std::string(name), [self, handler](Component& sender) { (self->*handler)(sender); }});
  }

 private:
  friend class Control;     // publishes itself on its form
  friend class WindowLink;  // hands the form its window's messages

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The window is gone: nothing may refer to it or its controls any more.
  void ForgetWindow() override { ControlWindows::Forget(controls_); }

  void Publish(Control& control) { published_.push_back(&control); }
  // Binds the layout to this form's controls and handlers; throws FormError naming the row.
  core::BoundLayout Bind(std::string_view layoutText) const;
  void ConnectEvents(Component& component, const std::vector<core::BoundEvent>& events);
  void BuildWindow(const core::BoundForm& layout);

  std::wstring className_;
  bool scaled_ = false;
  bool quitOnDestroy_ = false;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;

  std::vector<Control*> published_;
  std::vector<std::pair<std::string, EventHandler>> handlers_;

  std::vector<FormControl> controls_;  // in creation order, as the layout binds them
  core::Bounds designBounds_;          // the form's own row
  int ppi_ = core::kDesignPpi;

  // Members go in reverse order: the window with its controls first, the font they use last.
  FormGeometry geometry_;
  DialogKeys keys_;
  WindowLink window_{*this};
};

// Owns a form: destroys its window first, while the whole object is alive, then the object.
struct FormDeleter {
  void operator()(Form* form) const noexcept {
    form->DestroyHandle();
    delete form;
  }
};

template <typename T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

}  // namespace pellmora::forms
