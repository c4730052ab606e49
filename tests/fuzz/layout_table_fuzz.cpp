// The layout table of a form, read from the text the executable carries: the input's bytes are
// that text. The table is our own, but a damaged or hand-edited one must be refused with a
// message, never read past its end.
//
// Properties:
// - a refusal is a LayoutError that names a line the text has ("line N ...: why"), or says that
//   the layout has no rows;
// - an accepted table is what the reader promises: a first row without a parent, every other
//   row's parent an earlier row, names unique, sizes not negative, rows in the text's order;
// - an accepted table written out again, every word quoted, reads back as the same table (the
//   reader's quoting loses nothing that a row holds).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/layout_table.h"
#include "fuzz_support.h"

namespace {

using pellmora::core::LayoutError;
using pellmora::core::LayoutRow;
using pellmora::core::LayoutTable;
using namespace pellmora::fuzz;

// A word in double quotes, with its quotes and backslashes escaped, as the table writes text.
std::string Quoted(std::string_view word) {
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + '"';
}

std::string Written(const LayoutTable& table) {
  std::string text;
  for (const LayoutRow& row : table.rows) {
    text += Quoted(row.kind) + ' ' + Quoted(row.name);
    if (!row.parent.empty()) {
      text += " parent=" + Quoted(row.parent);
    }
    text += " left=" + std::to_string(row.bounds.left) + " top=" + std::to_string(row.bounds.top) +
            " width=" + std::to_string(row.bounds.width) +
            " height=" + std::to_string(row.bounds.height);
    for (const auto& [key, value] : row.properties) {
      text += ' ' + Quoted(key + '=' + value);
    }
    text += '\n';
  }
  return text;
}

bool SameRows(const LayoutRow& a, const LayoutRow& b) {
  return a.kind == b.kind && a.name == b.name && a.parent == b.parent && a.bounds == b.bounds &&
         a.properties == b.properties;
}

// The line number a message starts with ("line 12 (Name): ..." or "line 12: ..."), or -1.
int LineNamed(std::string_view message) {
  if (!message.starts_with("line ")) {
    return -1;
  }
  message.remove_prefix(5);
  const std::size_t digits = message.find_first_not_of("0123456789");
  if (digits == 0 || digits > 9 || digits == std::string_view::npos) {
    return -1;
  }
  const std::string_view rest = message.substr(digits);
  if (!rest.starts_with(": ") && !rest.starts_with(" (")) {
    return -1;
  }
  const std::size_t why = rest.rfind(": ");
  if (why == std::string_view::npos || why + 2 == rest.size()) {
    return -1;
  }
  return std::stoi(std::string(message.substr(0, digits)));
}

void CheckTable(const LayoutTable& table, std::string_view text) {
  Check(!table.rows.empty() && table.rows.front().parent.empty(),
        "an accepted table starts with the form, which has no parent", Escaped(text));
  const int lines = LinesIn(text);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const LayoutRow& row = table.rows[i];
    const auto where = [&] { return row.Where() + " of " + Escaped(text); };
    Check(!row.name.empty() && row.name.find('=') == std::string::npos,
          "a row has a name, without '='", where);
    Check(row.bounds.width >= 0 && row.bounds.height >= 0, "a row's size is not negative", where);
    Check(row.line >= 1 && row.line <= lines && (i == 0 || table.rows[i - 1].line < row.line),
          "rows stand on lines of the text, in its order", where);
    bool parentEarlier = i == 0;
    for (std::size_t k = 0; k < i; ++k) {
      Check(table.rows[k].name != row.name, "no two rows have the same name", where);
      parentEarlier = parentEarlier || table.rows[k].name == row.parent;
    }
    Check(parentEarlier, "a row's parent is an earlier row", where);
  }

  const std::string written = Written(table);
  try {
    const LayoutTable again = pellmora::core::ParseLayout(written);
    bool same = again.rows.size() == table.rows.size();
    for (std::size_t i = 0; same && i < table.rows.size(); ++i) {
      same =
          SameRows(again.rows[i], table.rows[i]) && again.rows[i].line == static_cast<int>(i + 1);
    }
    Check(same, "a table written out again reads back as the same table",
          Escaped(text) + " written as " + Escaped(written));
  } catch (const LayoutError& error) {
    Violated("a table written out again reads back as the same table",
             Escaped(text) + " written as " + Escaped(written) + ": " + error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = BytesOf(data, size);
  try {
    const LayoutTable table = pellmora::core::ParseLayout(text);
    CheckTable(table, text);
  } catch (const LayoutError& error) {
    const std::string_view message = error.what();
    const int line = LineNamed(message);
    Check(message == "the layout has no rows" || (line >= 1 && line <= LinesIn(text)),
          "a refused table names a line it has, and what is wrong there",
          Escaped(text) + " gives " + Escaped(message));
  } catch (const std::exception& error) {
    Violated("every refusal of a table is a LayoutError", Escaped(text) + " threw " + error.what());
  }
  return 0;
}
