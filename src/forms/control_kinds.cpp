/*
 * Defines one constant for each component kind, joining the traits a layout is checked against to
 * the class and styles its window is made with. Component sizes its handlers by the events here,
 * and ControlWindows adds the child, visible and sibling-clipping styles itself.
 */
#include "forms/control_kinds.h"

#include <array>

namespace pellmora::forms {
namespace {

// An event's position here is the index of its handler in Component.
constexpr std::string_view kFormEvents[] = {events::kOnCreate};
constexpr std::string_view kButtonEvents[] = {events::kOnClick};

}  // namespace

// clang-format off
const ComponentKind kFormKind{
    .traits = {.keyword = "form", .takesFocus = false, .holdsChildren = true,
               .namesControl = false, .events = kFormEvents},
    .windowClass = nullptr, .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, .exStyle = 0};
// LBS_NOINTEGRALHEIGHT keeps the height the list is given; without it the system trims the list to
// whole rows.
const ComponentKind kListBoxKind{
    .traits = {.keyword = "listbox", .takesFocus = true, .holdsChildren = false,
               .namesControl = false, .events = {}},
    .windowClass = L"LISTBOX", .style = WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
    .exStyle = WS_EX_CLIENTEDGE};
// SS_NOPREFIX shows an ampersand as itself instead of underlining the next letter.
const ComponentKind kLabelKind{
    .traits = {.keyword = "label", .takesFocus = false, .holdsChildren = false,
               .namesControl = true, .events = {}},
    .windowClass = L"STATIC", .style = SS_LEFTNOWORDWRAP | SS_NOPREFIX, .exStyle = 0};
// WS_EX_CONTROLPARENT lets Tab reach the controls inside the box.
const ComponentKind kGroupBoxKind{
    .traits = {.keyword = "groupbox", .takesFocus = true, .holdsChildren = true,
               .namesControl = false, .events = {}},
    .windowClass = L"BUTTON", .style = BS_GROUPBOX | WS_CLIPCHILDREN,
    .exStyle = WS_EX_CONTROLPARENT};
const ComponentKind kEditKind{
    .traits = {.keyword = "edit", .takesFocus = true, .holdsChildren = false,
               .namesControl = false, .events = {}},
    .windowClass = L"EDIT", .style = WS_TABSTOP | ES_AUTOHSCROLL, .exStyle = WS_EX_CLIENTEDGE};
const ComponentKind kButtonKind{
    .traits = {.keyword = "button", .takesFocus = true, .holdsChildren = false,
               .namesControl = false, .events = kButtonEvents},
    .windowClass = L"BUTTON", .style = WS_TABSTOP | BS_PUSHBUTTON, .exStyle = 0};
// clang-format on

std::span<const core::KindTraits* const> KindTraitsTable() {
  // Static, because the returned span points into it. A new kind needs its entry here as well as
  // its constant.
  static const std::array<const core::KindTraits*, 6> kinds = {
      &kFormKind.traits,     &kListBoxKind.traits, &kLabelKind.traits,
      &kGroupBoxKind.traits, &kEditKind.traits,    &kButtonKind.traits};
  return kinds;
}

}  // namespace pellmora::forms
