#pragma once

// A top-level window built from its stored layout: the controls, their geometry, texts, tab
// order, anchors and event bindings all come from the layout table; the subclass declares its
// controls with PELLMORA_CONTROL and publishes its handler methods with PELLMORA_HANDLER, both
// under the names the table uses.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/anchoring.h"
#include "core/layout_table.h"
#include "forms/controls.h"
#include "forms/unique_handle.h"

// A control member of a form, published under its own name: `PELLMORA_CONTROL(Button, Go);`.
#define PELLMORA_CONTROL(Kind, name) \
  Kind name {                        \
    *this, #name                     \
  }

// In a form's constructor: publishes the handler method `name` under its own name.
#define PELLMORA_HANDLER(name) \
  PublishHandler(#name, this, &std::remove_cvref_t<decltype(*this)>::name)

namespace pellmora::forms {

class Form : public Component {
 public:
  // `className` names both the window class and the layout resource the form is built from.
  explicit Form(std::wstring className);
  // The window should be gone by now (see FormPtr). If it is not, it is cut off from the form
  // before it is destroyed: the members of the derived form have gone already.
  ~Form() override;

  // Builds the window from the layout resource named after the class (type RCDATA), fires
  // OnCreate, then scales the layout to the screen's pixel density and shifts the window onto
  // its monitor's work area where it does not fit there. The window stays hidden.
  // Throws FormError; on failure no window of the form is left behind.
  void Create();
  // The same from a layout table given as text.
  void CreateFromLayout(std::string_view layoutText);

  // Off: the layout is used at its design density (96 pixels per inch) whatever the screen's.
  void SetScaled(bool scaled) { scaled_ = scaled; }
  void SetIcons(HICON icon, HICON smallIcon);
  // The main form ends the message loop when its window is destroyed.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

  HWND Handle() const { return hwnd_; }
  const std::wstring& ClassName() const { return className_; }
  // Pixels per inch the form is laid out for.
  int Ppi() const { return ppi_; }

  void Show();
  // Destroys the window and its controls while the form object is whole.
  void DestroyHandle();

  // Keyboard navigation for a message bound for this form: Tab and Shift+Tab move along the tab
  // order, Space and the release of Enter press a focused button (Enter only when it also went
  // down on that button), Esc and Enter do nothing elsewhere. Returns true when the message was
  // handled here.
  bool TranslateKeys(MSG& msg);

  // An exception a handler raised while a window message was processed, if any.
  std::exception_ptr TakePendingError() { return std::exchange(pendingError_, nullptr); }

  // The form that `window` belongs to (the form window itself or any control on it), or null.
  static Form* FromHandle(HWND window);

 protected:
  template <typename Derived>
  void PublishHandler(std::string_view name, Derived* self,
                      void (Derived::*handler)(Component& sender)) {
    handlers_.push_back(
        {std::string(name), [self, handler](Component& sender) { (self->*handler)(sender); }});
  }

 private:
  friend class Control;  // publishes itself on its form

  // A control as its layout row sets it up.
  struct Placed {
    Control* control = nullptr;
    const core::LayoutRow* row = nullptr;
    std::optional<int> tabOrder;
    unsigned anchors = core::kDefaultAnchors;
    std::string_view labelsName;  // the control a label names (focuscontrol=), and that control
    Control* labels = nullptr;
    // Where it was put and how large its parent's client area was then, for its anchors.
    core::Placement placed;
    core::ClientSize parentAtPlacement;
  };

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void Publish(Control& control);
  void BindLayout(const core::LayoutTable& layout);
  void BindForm(const core::LayoutRow& row);
  void BindControl(const core::LayoutTable& layout, const core::LayoutRow& row);
  EventHandler HandlerFor(std::string_view event, std::string_view handler) const;
  void BuildWindows(const core::LayoutTable& layout);
  void ApplyWindowOrder();
  void ApplyLayout(const core::LayoutTable& layout, int ppi);
  void KeepOnScreen();
  void RecordAnchors();
  void FollowAnchors();
  void ForgetWindow();
  HWND HandleOf(std::string_view name) const;
  Control* ControlOf(HWND hwnd) const;

  std::wstring className_;
  bool scaled_ = true;
  bool quitOnDestroy_ = false;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;

  std::vector<Control*> published_;
  std::vector<std::pair<std::string, EventHandler>> handlers_;

  core::LayoutTable layout_;
  std::vector<Placed> placed_;  // layout rows after the form's, in the same order
  int ppi_ = 96;
  int fontPpi_ = 0;

  // The font outlives the controls that use it: members are destroyed in reverse order.
  UniqueFont font_;
  UniqueWindow window_;
  HWND hwnd_ = nullptr;
  HWND savedFocus_ = nullptr;
  HWND enterPressedOn_ = nullptr;  // the button that had the focus when Enter went down
  std::exception_ptr pendingError_;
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
