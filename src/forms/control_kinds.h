#pragma once

// Every kind of component a layout can name, each written once: what a layout may do with it
// (its keyword, whether it takes the focus or holds children, its events) and how the system
// builds it (its window class and styles). What a control does with keys and notifications is
// its wrapper's (controls.h).

#include <span>
#include <string_view>

#include "core/layout_binding.h"
#include "forms/win32.h"

namespace pellmora::forms {

// The events components raise, by the names a layout binds them with.
namespace events {
inline constexpr std::string_view kOnCreate = "OnCreate";
inline constexpr std::string_view kOnClick = "OnClick";
}  // namespace events

struct ComponentKind {
  core::KindTraits traits;
  const wchar_t* windowClass;  // the system class; null for a form, whose class is its own
  DWORD style;
  DWORD exStyle;
};

extern const ComponentKind kFormKind;
extern const ComponentKind kListBoxKind;
extern const ComponentKind kLabelKind;
extern const ComponentKind kGroupBoxKind;
extern const ComponentKind kEditKind;
extern const ComponentKind kButtonKind;

// What a layout may do with each kind, for binding it (core/layout_binding.h).
std::span<const core::KindTraits* const> KindTraitsTable();

}  // namespace pellmora::forms
