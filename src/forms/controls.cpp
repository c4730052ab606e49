/*
 * Carries events from controls to their bound handlers and wraps the window messages that read and
 * change a control. A handler is bound and raised by name through Slot, so both find the same
 * entry. The wrappers work on the window handle, which is null until ControlWindows creates the
 * window.
 */
#include "forms/controls.h"

#include <algorithm>
#include <utility>

#include "forms/form.h"

namespace pellmora::forms {

// The position in the kind's event list picks the handler: for a button, "OnClick" is at 0 and
// gives handlers_[0], while "OnCreate" is not found.
EventHandler* Component::Slot(std::string_view event) {
  const auto& events = kind_->traits.events;
  const auto found = std::ranges::find(events, event);
  return found == events.end() ? nullptr
                               : &handlers_[static_cast<std::size_t>(found - events.begin())];
}

bool Component::Bind(std::string_view event, EventHandler handler) {
  EventHandler* slot = Slot(event);
  if (slot) {
    *slot = std::move(handler);
  }
  return slot != nullptr;
}

void Component::Raise(std::string_view event) {
  // An event may be left unbound; calling an empty std::function would throw.
  if (EventHandler* slot = Slot(event); slot && *slot) {
    (*slot)(*this);
  }
}

// The name is set before Publish, which receives a control whose derived class is not constructed
// yet.
Control::Control(Form& owner, std::string_view name, const ComponentKind& kind) : Component(kind) {
  name_ = name;
  owner.Publish(*this);
}

std::wstring Control::Text() const {
  // One more for the terminating null, then cut to what was copied: "abc" takes a buffer of 4 and
  // ends at length 3.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Control::SetText(std::wstring_view text) {
  // The copy supplies the terminating null that a view need not have.
  SetWindowTextW(hwnd_, std::wstring(text).c_str());
}

RECT Control::BoundsInParent() const {
  RECT bounds{};
  GetWindowRect(hwnd_, &bounds);
  // Maps the rectangle as two points, its top left and bottom right corners, from screen to parent
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

void Control::SetFont(HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

int ListBox::Count() const {
  return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0));
}

std::wstring ListBox::ItemText(int index) const {
  const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index outside the list gives LB_ERR, which is negative and no length to size a buffer by.
  if (length == LB_ERR) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

int ListBox::SelectedIndex() const {
  return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void ListBox::SetSelectedIndex(int index) {
  // An index of -1 clears the selection.
  SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBox::Clear() {
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

int ListBox::Add(const wchar_t* text) {
  return static_cast<int>(SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

ListBox::UpdateScope::UpdateScope(ListBox& list) : hwnd_(list.Handle()) {
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

ListBox::UpdateScope::~UpdateScope() {
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  // Turning drawing back on does not show what changed meanwhile, so the whole list is
  // invalidated.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Edit::OnCreated() {
  // Zero stands for the largest limit the control supports, in place of its smaller default.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void Button::Click() {
  // The button answers BM_CLICK by notifying its parent with BN_CLICKED, which comes back through
  // OnCommand.
  SendMessageW(Handle(), BM_CLICK, 0, 0);
}

void Button::OnCommand(WORD notification) {
  if (notification == BN_CLICKED) {
    Raise(events::kOnClick);
  }
}

}  // namespace pellmora::forms
