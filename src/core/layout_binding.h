#pragma once

// Binding a layout table to the kinds of components and to the form it builds: every row is
// checked against what its kind allows and against the controls and handlers the form declares,
// and comes out with its kind, parent, rectangle, tab order, anchors, the control it names and
// its event bindings. Pure: the component layer describes its kinds and its form as plain data.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/anchoring.h"
#include "core/layout_table.h"

namespace pellmora::core {

// What a layout may do with a kind of component.
struct KindTraits {
  std::string_view keyword;    // the first word of its layout rows
  bool takesFocus = false;     // has a place in the tab order (taborder=): itself or its children
  bool holdsChildren = false;  // other rows may name it as their parent
  bool namesControl = false;   // may name the control it labels (focuscontrol=)
  std::span<const std::string_view> events;  // the events its rows may bind (On...=)
};

// A control the form declares: its name and its kind.
struct DeclaredControl {
  std::string_view name;
  const KindTraits* kind = nullptr;
};

// What the form being built offers the layout.
struct FormDeclaration {
  const KindTraits* kind = nullptr;          // the form's own kind: only the first row has it
  std::span<const KindTraits* const> kinds;  // every kind a row may name, the form's among them
  std::span<const DeclaredControl> controls;
  std::span<const std::string_view> handlers;  // the handler methods it publishes
};

struct BoundEvent {
  std::string event;
  std::string handler;
  friend bool operator==(const BoundEvent&, const BoundEvent&) = default;
};

struct BoundForm {
  std::string name;
  Bounds bounds;  // design units: screen position of the outer corner; client width and height
  std::string text;
  std::vector<BoundEvent> events;
};

// A control's row. Indices of other controls are into BoundLayout::controls.
struct BoundControl {
  std::string name;
  std::string where;        // "line N (Name)", for messages about the row
  std::size_t control = 0;  // index of the control in FormDeclaration::controls
  const KindTraits* kind = nullptr;
  std::optional<std::size_t> parent;  // none: the form itself
  Bounds bounds;                      // design units, in the parent's client area
  std::string text;
  std::optional<int> tabOrder;
  unsigned anchors = kDefaultAnchors;
  std::optional<std::size_t> labels;  // the control a label names
  std::vector<BoundEvent> events;
};

// The form's row and then its controls, in creation order.
struct BoundLayout {
  BoundForm form;
  std::vector<BoundControl> controls;
};

// Throws LayoutError naming the row (and "no row for the control X" for a declared control the
// layout leaves out).
BoundLayout BindLayout(const LayoutTable& layout, const FormDeclaration& form);

}  // namespace pellmora::core
