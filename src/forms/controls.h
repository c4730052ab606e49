#pragma once

// Typed adapters over the standard Win32 controls. They do not own their window: the form that
// built them destroys its children. Every message sent to a control is sent from here.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control_kinds.h"
#include "forms/win32.h"

namespace pellmora::forms {

class Form;
class Component;

using EventHandler = std::function<void(Component& sender)>;

// Anything that can raise an event: a control or a form. It has the events of its kind.
class Component {
 public:
  explicit Component(const ComponentKind& kind)
      : kind_(&kind), handlers_(kind.traits.events.size()) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  const ComponentKind& Kind() const { return *kind_; }

  // Binds `handler` to `event`; false, binding nothing, when this kind has no such event.
  bool Bind(std::string_view event, EventHandler handler);

 protected:
  // Calls the handler bound to `event`, one of this kind's events, if there is one.
  void Raise(std::string_view event);

  std::string name_;

 private:
  // The handler slot of `event`, or null when this kind has no such event.
  EventHandler* Slot(std::string_view event);

  const ComponentKind* kind_;
  std::vector<EventHandler> handlers_;  // one for each event of the kind, in the same order
};

class Control : public Component {
 public:
  // Publishes the control on `owner` under `name`, the name its layout row gives it.
  Control(Form& owner, std::string_view name, const ComponentKind& kind);

  HWND Handle() const { return hwnd_; }

  std::wstring Text() const;
  void SetText(std::wstring_view text);

  // Window rectangle relative to the parent's client area, in physical pixels.
  RECT BoundsInParent() const;
  // The control draws its text in `font`, which must outlive its window.
  void SetFont(HFONT font);

 private:
  friend class Form;            // hands it its notifications
  friend class ControlWindows;  // creates and forgets its window
  friend class DialogKeys;      // presses it
  // Called once the control's window exists, for settings that have no window style.
  virtual void OnCreated() {}
  virtual void OnCommand(WORD /*notification*/) {}
  // The release of Enter while it has the focus: what a button does on Space. Most kinds do
  // nothing.
  virtual void Press() {}

  HWND hwnd_ = nullptr;
};

class ListBox : public Control {
 public:
  ListBox(Form& owner, std::string_view name) : Control(owner, name, kListBoxKind) {}

  int Count() const;
  std::wstring ItemText(int index) const;
  int SelectedIndex() const;  // -1 when nothing is selected
  void SetSelectedIndex(int index);
  void Clear();
  // Appends an entry; returns its index, or a negative number when the list could not take it.
  int Add(const wchar_t* text);

  // Suspends repainting while many entries change; the list repaints once when it ends.
  class UpdateScope {
   public:
    explicit UpdateScope(ListBox& list);
    ~UpdateScope();
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    HWND hwnd_;
  };
};

class Edit : public Control {
 public:
  Edit(Form& owner, std::string_view name) : Control(owner, name, kEditKind) {}

 private:
  // Any text of any length may be typed; what it means is checked only when it is used.
  void OnCreated() override;
};

class Label : public Control {
 public:
  Label(Form& owner, std::string_view name) : Control(owner, name, kLabelKind) {}
};

class GroupBox : public Control {
 public:
  GroupBox(Form& owner, std::string_view name) : Control(owner, name, kGroupBoxKind) {}
};

class Button : public Control {
 public:
  Button(Form& owner, std::string_view name) : Control(owner, name, kButtonKind) {}

  // Presses the button as the user would, raising its OnClick.
  void Click();

 private:
  void OnCommand(WORD notification) override;
  void Press() override { Click(); }
};

}  // namespace pellmora::forms
