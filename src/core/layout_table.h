#pragma once

// The stored layout of a form: one row per control, in creation order, read from a plain-text
// table. Each row is `<kind> <name> key=value ...`. Geometry is in design units, i.e. pixels at
// 96 pixels per inch. The reader knows rows, names, parents and geometry; what the kinds and the
// other keys mean is for whoever builds the form from it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/geometry.h"

namespace pellmora::core {

struct LayoutRow {
  int line = 0;  // 1-based line of the row in the table, for messages
  std::string kind;
  std::string name;
  std::string parent;  // empty for the first row
  // In design units. Left and top are relative to the parent's client area; for the first row,
  // the form itself, they are the screen position of its outer top-left corner and width and
  // height are those of its client area.
  Bounds bounds;
  // Every other key=value of the row, in the row's order, quotes resolved (UTF-8).
  std::vector<std::pair<std::string, std::string>> properties;

  // "line N (Name)", for messages about the row.
  std::string Where() const;
};

// rows[0] is the form; every other row names an earlier row as its parent.
struct LayoutTable {
  std::vector<LayoutRow> rows;
};

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a layout table. Throws LayoutError naming the line (and the row's control) of the first
// fault: a missing name, a key given twice, a bad or missing geometry number, a duplicate name,
// a parent that is not an earlier row.
LayoutTable ParseLayout(std::string_view text);

// A whole decimal number, as the layout writes numbers; throws std::invalid_argument naming
// `key`.
int ParseLayoutNumber(std::string_view key, std::string_view value);

}  // namespace pellmora::core
