#pragma once

// The stored layout of a form: one row per control, in creation order, read from a plain-text
// table. Geometry is in design units, i.e. pixels at 96 pixels per inch.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellmora::core {

enum class ControlKind { Form, ListBox, Label, GroupBox, Edit, Button };

// Edges of the parent that a control keeps its distance to when the parent is resized.
enum AnchorEdge : unsigned {
  kAnchorLeft = 1u << 0,
  kAnchorTop = 1u << 1,
  kAnchorRight = 1u << 2,
  kAnchorBottom = 1u << 3,
};
inline constexpr unsigned kDefaultAnchors = kAnchorLeft | kAnchorTop;

// Left and top are relative to the parent's client area; for the form itself they are the screen
// position of its outer top-left corner and width/height are those of its client area.
struct DesignRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DesignRect&, const DesignRect&) = default;
};

struct EventBinding {
  std::string event;    // "OnCreate", "OnClick"
  std::string handler;  // name of the handler method the form publishes
  friend bool operator==(const EventBinding&, const EventBinding&) = default;
};

struct LayoutRow {
  int line = 0;  // 1-based line of the row in the table, for messages
  ControlKind kind = ControlKind::Form;
  std::string name;
  std::string parent;  // empty for the form
  DesignRect bounds;
  std::string text;  // UTF-8
  std::optional<int> tabOrder;
  unsigned anchors = kDefaultAnchors;
  std::vector<EventBinding> events;
};

// rows[0] is the form; every other row names an earlier form or group box row as its parent.
struct LayoutTable {
  std::vector<LayoutRow> rows;
};

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a layout table. Throws LayoutError naming the line (and the row's control) of the first
// fault: an unknown kind, key or event, a bad number, a duplicate name, a missing parent.
LayoutTable ParseLayout(std::string_view text);

std::string_view KindName(ControlKind kind);

}  // namespace pellmora::core
