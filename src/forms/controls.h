#pragma once

// Typed adapters over the standard Win32 controls. They do not own their window: the form that
// built them destroys its children. Every message sent to a control is sent from here.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/layout_table.h"
#include "forms/win32.h"

namespace pellmora::forms {

// Anything that can raise an event: a control or a form.
class Component {
 public:
  virtual ~Component() = default;
  const std::string& Name() const { return name_; }

 protected:
  std::string name_;
};

using EventHandler = std::function<void(Component& sender)>;

class Control : public Component {
 public:
  explicit Control(core::ControlKind kind) : kind_(kind) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  core::ControlKind Kind() const { return kind_; }
  HWND Handle() const { return hwnd_; }

  std::wstring Text() const;
  void SetText(std::wstring_view text);

  // Window rectangle relative to the parent's client area, in physical pixels.
  RECT BoundsInParent() const;

 private:
  friend class Form;
  // Called once the control's window exists, for settings that have no window style.
  virtual void OnCreated() {}
  virtual void OnCommand(WORD /*notification*/) {}

  HWND hwnd_ = nullptr;
  core::ControlKind kind_;
};

class ListBox : public Control {
 public:
  ListBox() : Control(core::ControlKind::ListBox) {}

  int Count() const;
  std::wstring ItemText(int index) const;
  LPARAM ItemData(int index) const;
  int SelectedIndex() const;  // -1 when nothing is selected
  void SetSelectedIndex(int index);
  void Clear();
  // Appends an entry with a value of the caller's kept beside it; returns its index.
  int Add(const wchar_t* text, LPARAM data);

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
  Edit() : Control(core::ControlKind::Edit) {}

 private:
  // Any text of any length may be typed; what it means is checked only when it is used.
  void OnCreated() override;
};

class Label : public Control {
 public:
  Label() : Control(core::ControlKind::Label) {}
};

class GroupBox : public Control {
 public:
  GroupBox() : Control(core::ControlKind::GroupBox) {}
};

class Button : public Control {
 public:
  Button() : Control(core::ControlKind::Button) {}

  // Presses the button as the user would, raising its OnClick.
  void Click();

  EventHandler OnClick;

 private:
  void OnCommand(WORD notification) override;
};

}  // namespace pellmora::forms
