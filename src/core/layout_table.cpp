/*
 * Turns layout text into a LayoutTable, one line at a time. ParseLayout gives each line to a
 * LineReader, which hands out words; ParseRow collects them into a LayoutRow through ApplyKey, and
 * CheckPlacement tests that row against the ones already stored before it is appended. The helpers
 * throw std::invalid_argument without a position, and ParseLayout rethrows it as LayoutError with
 * the line number and, once read, the name.
 */
#include "core/layout_table.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace pellmora::core {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line into words; a word in double quotes may hold blanks, \" and \\.
class LineReader {
 public:
  // Keeps only a view, so the line's text must outlive the reader.
  explicit LineReader(std::string_view line) : line_(line) {}

  // The next word or key=value pair, with quotes resolved; nullopt at the end or at a comment.
  std::optional<std::string> Next() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) {
      ++pos_;
    }
    // A # opens a comment only where a word would begin; in left=4#x it belongs to the word.
    if (pos_ == line_.size() || line_[pos_] == '#') {
      return std::nullopt;
    }
    std::string word;
    // Quotes may open and close inside a word: text="a b"c becomes text=a bc. An empty pair of
    // quotes gives an empty word, which is not the same as nullopt.
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) {
      char c = line_[pos_++];
      if (c != '"') {
        word += c;
        continue;
      }
      for (;;) {
        if (pos_ == line_.size()) {
          throw std::invalid_argument("unterminated quoted text");
        }
        c = line_[pos_++];
        if (c == '"') {
          break;
        }
        if (c == '\\') {
          if (pos_ == line_.size() || (line_[pos_] != '"' && line_[pos_] != '\\')) {
            throw std::invalid_argument("only \\\" and \\\\ may be escaped in quoted text");
          }
          c = line_[pos_++];
        }
        word += c;
      }
    }
    return word;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

int ParseSize(std::string_view key, std::string_view value) {
  int number = ParseLayoutNumber(key, value);
  if (number < 0) {
    throw std::invalid_argument(std::string(key) + " must not be negative");
  }
  return number;
}

void ApplyKey(LayoutRow& row, std::string key, std::string value) {
  if (key == "parent") {
    row.parent = std::move(value);
  } else if (key == "left") {
    row.bounds.left = ParseLayoutNumber(key, value);
  } else if (key == "top") {
    row.bounds.top = ParseLayoutNumber(key, value);
  } else if (key == "width") {
    row.bounds.width = ParseSize(key, value);
  } else if (key == "height") {
    row.bounds.height = ParseSize(key, value);
  } else {
    // Unknown keys are kept, not refused, so a misspelt left lands here and shows up only as a
    // missing key in ParseRow.
    row.properties.emplace_back(std::move(key), std::move(value));
  }
}

// Refusing '=' catches a row whose name was left out: in "Button left=4" the second word is a
// pair.
bool IsName(const std::optional<std::string>& word) {
  return word && !word->empty() && word->find('=') == std::string::npos;
}

// A row is "<kind> <name> key=value ...".
LayoutRow ParseRow(int lineNumber, std::string kind, std::optional<std::string> name,
                   LineReader& reader) {
  LayoutRow row;
  row.line = lineNumber;
  row.kind = std::move(kind);
  if (!IsName(name)) {
    throw std::invalid_argument("the kind must be followed by the control's name");
  }
  row.name = std::move(*name);
  std::vector<std::string> seenKeys;
  while (std::optional<std::string> word = reader.Next()) {
    // Splits at the first '=', so a value may hold more of them: text=a=b gives the key text and
    // the value a=b.
    std::size_t equals = word->find('=');
    if (equals == std::string::npos) {
      throw std::invalid_argument("expected key=value, found '" + *word + "'");
    }
    std::string key = word->substr(0, equals);
    if (std::ranges::find(seenKeys, key) != seenKeys.end()) {
      throw std::invalid_argument("key '" + key + "' given twice");
    }
    // Recorded before ApplyKey, which takes the key by move.
    seenKeys.push_back(key);
    ApplyKey(row, std::move(key), word->substr(equals + 1));
  }
  // The parent is not required here, because the first row must not have one; CheckPlacement
  // decides that.
  for (std::string_view required : {"left", "top", "width", "height"}) {
    if (std::ranges::find(seenKeys, required) == seenKeys.end()) {
      throw std::invalid_argument("missing key '" + std::string(required) + "'");
    }
  }
  return row;
}

void CheckPlacement(const LayoutTable& table, const LayoutRow& row) {
  if (table.rows.empty()) {
    if (!row.parent.empty()) {
      throw std::invalid_argument("the first row, the form, has no parent");
    }
    return;
  }
  for (const LayoutRow& earlier : table.rows) {
    if (earlier.name == row.name) {
      throw std::invalid_argument("the name is used twice");
    }
  }
  // Only stored rows are searched, so a row cannot be its own parent and parents cannot form a
  // cycle. A later row without a parent fails here too, since no stored name is empty.
  if (std::ranges::find(table.rows, row.parent, &LayoutRow::name) == table.rows.end()) {
    throw std::invalid_argument("parent '" + row.parent + "' is not an earlier row");
  }
}

}  // namespace

std::string LayoutRow::Where() const {
  return "line " + std::to_string(line) + " (" + name + ")";
}

int ParseLayoutNumber(std::string_view key, std::string_view value) {
  int number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars stops at the first character it cannot use, so the end is compared as well: "12px"
  // reads as 12 but is refused. The error code covers numbers past the int range.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
    throw std::invalid_argument("bad number for " + std::string(key) + ": '" + std::string(value) +
                                "'");
  }
  return number;
}

LayoutTable ParseLayout(std::string_view text) {
  LayoutTable table;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the rest then becomes empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;

    std::string where = "line " + std::to_string(lineNumber);
    try {
      // A message quotes the row's words, and what() ends at a NUL: the reason would be lost.
      if (line.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("holds a NUL character");
      }
      LineReader reader(line);
      std::optional<std::string> kind = reader.Next();
      if (!kind) {
        // The line is already counted, so blank and comment lines keep later numbers right.
        continue;
      }
      // Read here rather than in ParseRow, so that faults found later in the row can name the
      // control.
      std::optional<std::string> name = reader.Next();
      if (IsName(name)) {
        where += " (" + *name + ")";
      }
      LayoutRow row = ParseRow(lineNumber, std::move(*kind), std::move(name), reader);
      CheckPlacement(table, row);
      table.rows.push_back(std::move(row));
    } catch (const std::invalid_argument& error) {
      throw LayoutError(where + ": " + error.what());
    }
  }
  if (table.rows.empty()) {
    throw LayoutError("the layout has no rows");
  }
  return table;
}

}  // namespace pellmora::core
