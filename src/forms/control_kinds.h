#pragma once

// Every kind of component a layout can name, each written once: its keyword in the layout, its
// window class and styles, whether it takes the focus or holds children, and its events.

#include <span>
#include <string_view>

#include "forms/win32.h"

namespace pellmora::forms {

// The events components raise, by the names a layout binds them with.
namespace events {
inline constexpr std::string_view kOnCreate = "OnCreate";
inline constexpr std::string_view kOnClick = "OnClick";
}  // namespace events

struct ComponentKind {
  std::string_view keyword;    // the first word of its layout rows
  const wchar_t* windowClass;  // the system class; null for a form, whose class is its own
  DWORD style;
  DWORD exStyle;
  bool takesFocus;     // a tab stop, with a place in the tab order
  bool holdsChildren;  // other rows may name it as their parent
  bool pressable;      // Space, and the release of Enter, press it while it has the focus
  bool namesControl;   // may name the control it labels (focuscontrol=)
  std::span<const std::string_view> events;
};

extern const ComponentKind kFormKind;
extern const ComponentKind kListBoxKind;
extern const ComponentKind kLabelKind;
extern const ComponentKind kGroupBoxKind;
extern const ComponentKind kEditKind;
extern const ComponentKind kButtonKind;

// The kind whose keyword is `keyword`, or null.
const ComponentKind* FindComponentKind(std::string_view keyword);

}  // namespace pellmora::forms
