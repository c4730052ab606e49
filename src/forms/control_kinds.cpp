#include "forms/control_kinds.h"

#include <algorithm>
#include <array>

namespace pellmora::forms {
namespace {

constexpr std::string_view kFormEvents[] = {events::kOnCreate};
constexpr std::string_view kButtonEvents[] = {events::kOnClick};

}  // namespace

// clang-format off
const ComponentKind kFormKind{
    .keyword = "form", .windowClass = nullptr,
    .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, .exStyle = 0,
    .takesFocus = false, .holdsChildren = true, .pressable = false, .namesControl = false,
    .events = kFormEvents};
const ComponentKind kListBoxKind{
    .keyword = "listbox", .windowClass = L"LISTBOX",
    .style = WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
    .exStyle = WS_EX_CLIENTEDGE,
    .takesFocus = true, .holdsChildren = false, .pressable = false, .namesControl = false,
    .events = {}};
const ComponentKind kLabelKind{
    .keyword = "label", .windowClass = L"STATIC",
    .style = SS_LEFTNOWORDWRAP | SS_NOPREFIX, .exStyle = 0,
    .takesFocus = false, .holdsChildren = false, .pressable = false, .namesControl = true,
    .events = {}};
const ComponentKind kGroupBoxKind{
    .keyword = "groupbox", .windowClass = L"BUTTON",
    .style = BS_GROUPBOX | WS_CLIPCHILDREN, .exStyle = WS_EX_CONTROLPARENT,
    .takesFocus = true, .holdsChildren = true, .pressable = false, .namesControl = false,
    .events = {}};
const ComponentKind kEditKind{
    .keyword = "edit", .windowClass = L"EDIT",
    .style = WS_TABSTOP | ES_AUTOHSCROLL, .exStyle = WS_EX_CLIENTEDGE,
    .takesFocus = true, .holdsChildren = false, .pressable = false, .namesControl = false,
    .events = {}};
const ComponentKind kButtonKind{
    .keyword = "button", .windowClass = L"BUTTON",
    .style = WS_TABSTOP | BS_PUSHBUTTON, .exStyle = 0,
    .takesFocus = true, .holdsChildren = false, .pressable = true, .namesControl = false,
    .events = kButtonEvents};
// clang-format on

const ComponentKind* FindComponentKind(std::string_view keyword) {
  static const std::array<const ComponentKind*, 6> kinds = {
      &kFormKind, &kListBoxKind, &kLabelKind, &kGroupBoxKind, &kEditKind, &kButtonKind};
  const auto found = std::ranges::find(kinds, keyword, &ComponentKind::keyword);
  return found == kinds.end() ? nullptr : *found;
}

}  // namespace pellmora::forms
