/*
 * Checks a layout table row by row against a form's declaration and gives back the form and its
 * controls, tied together by index. BindLayout hands the first row to BindForm and each later one
 * to BindControl, which appends to the list that parents and labels index into. TakeControls comes
 * last, since only then can a missing control or a label's target be judged. Checks on a row throw
 * std::invalid_argument, which BindLayout turns into a LayoutError with the row's place; the final
 * checks throw LayoutError themselves. The bound controls point at the declaration's kinds, which
 * must outlive them.
 */
#include "core/layout_binding.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pellmora::core {
namespace {

// Binds one row after the other; a label's control is looked up once all rows are in, since it
// may come later.
class Binder {
 public:
  explicit Binder(const FormDeclaration& form) : form_(form) {}

  BoundForm BindForm(const LayoutRow& row) const {
    // Kinds are compared by address, here and below, so the form's kind must be the very object
    // listed among the kinds.
    if (FindKind(row.kind) != form_.kind) {
      throw std::invalid_argument("the first row must be the form");
    }
    BoundForm bound;
    bound.name = row.name;
    bound.bounds = row.bounds;
    for (const auto& [key, value] : row.properties) {
      if (key == "text") {
        bound.text = value;
      } else if (key.starts_with("On")) {
        bound.events.push_back(BindEvent(*form_.kind, key, value));
      } else {
        // The form's row takes only its text and events: a taborder or anchors key ends here.
        throw std::invalid_argument("unknown key '" + key + "'");
      }
    }
    return bound;
  }

  void BindControl(const LayoutTable& layout, const LayoutRow& row) {
    const KindTraits* kind = FindKind(row.kind);
    if (!kind) {
      throw std::invalid_argument("unknown kind '" + row.kind + "'");
    }
    if (kind == form_.kind) {
      throw std::invalid_argument("only the first row may be a form");
    }
    BoundControl bound;
    bound.name = row.name;
    bound.where = row.Where();
    bound.kind = kind;
    bound.bounds = row.bounds;
    // The form is not in the list of bound controls, so its name is told apart first. An empty
    // parent stands for the form from here on, and a name that IndexOf did not find would pass for
    // it too.
    if (row.parent != layout.rows.front().name) {
      bound.parent = IndexOf(row.parent);  // an earlier row: the table reader checked that
    }
    const KindTraits* parentKind = bound.parent ? bound_[*bound.parent].kind : form_.kind;
    if (!parentKind->holdsChildren) {
      throw std::invalid_argument("parent '" + row.parent + "' cannot hold controls");
    }
    const auto declared = std::ranges::find(form_.controls, row.name, &DeclaredControl::name);
    if (declared == form_.controls.end()) {
      throw std::invalid_argument("the form has no control of that name");
    }
    if (declared->kind != kind) {
      throw std::invalid_argument("the control is a " + std::string(declared->kind->keyword) +
                                  ", not a " + row.kind);
    }
    // The position in the form's own list, which may differ from the row's: a control declared
    // third and bound first has control 2 at index 0.
    bound.control = static_cast<std::size_t>(declared - form_.controls.begin());
    for (const auto& [key, value] : row.properties) {
      BindProperty(bound, key, value);
    }
    // Added only once every check has passed, and always at the end: indices already given out as
    // parents or labels stay right.
    bound_.push_back(std::move(bound));
  }

  // Moves the list out, so it is called once, after the last row.
  std::vector<BoundControl> TakeControls() {
    for (const DeclaredControl& declared : form_.controls) {
      if (!IndexOf(declared.name)) {
        throw LayoutError("no row for the control " + std::string(declared.name));
      }
    }
    for (const auto& [label, name] : labelled_) {
      ResolveLabel(label, name);
    }
    return std::move(bound_);
  }

 private:
  const KindTraits* FindKind(std::string_view keyword) const {
    // The list holds pointers; the projection reads the keyword through each, so none of them may
    // be null.
    const auto found = std::ranges::find(form_.kinds, keyword, &KindTraits::keyword);
    return found == form_.kinds.end() ? nullptr : *found;
  }

  std::optional<std::size_t> IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(bound_, name, &BoundControl::name);
    if (found == bound_.end()) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(found - bound_.begin());
  }

  // Both names must match exactly, case included. The handler is looked up first, so a row wrong
  // in both is told about its handler.
  BoundEvent BindEvent(const KindTraits& kind, const std::string& event,
                       const std::string& handler) const {
    if (std::ranges::find(form_.handlers, handler) == form_.handlers.end()) {
      throw std::invalid_argument("unknown handler '" + handler + "' for " + event);
    }
    if (std::ranges::find(kind.events, event) == kind.events.end()) {
      throw std::invalid_argument("a " + std::string(kind.keyword) + " has no event " + event);
    }
    return {event, handler};
  }

  void BindProperty(BoundControl& bound, const std::string& key, const std::string& value) {
    const std::string kindName(bound.kind->keyword);
    if (key == "text") {
      bound.text = value;
    } else if (key == "taborder") {
      if (!bound.kind->takesFocus) {
        throw std::invalid_argument("a " + kindName + " has no tab order");
      }
      bound.tabOrder = ParseLayoutNumber(key, value);
      // Zero is the lowest place allowed. Whether two controls share a number is not checked here.
      if (*bound.tabOrder < 0) {
        throw std::invalid_argument("taborder must not be negative");
      }
    } else if (key == "anchors") {
      bound.anchors = ParseAnchors(value);
    } else if (key == "focuscontrol") {
      if (!bound.kind->namesControl) {
        throw std::invalid_argument("a " + kindName + " names no control");
      }
      labelled_.emplace_back(bound_.size(), value);  // this row's index once it is added
    } else if (key.starts_with("On")) {
      bound.events.push_back(BindEvent(*bound.kind, key, value));
    } else {
      throw std::invalid_argument("unknown key '" + key + "'");
    }
  }

  void ResolveLabel(std::size_t label, const std::string& name) {
    const std::optional<std::size_t> labelled = IndexOf(name);
    // Two controls directly on the form both have an empty parent, and these compare equal, so
    // they count as beside each other. A label in the panel at index 1 can name only a control
    // whose parent is 1 as well.
    if (!labelled || bound_[*labelled].parent != bound_[label].parent ||
        !bound_[*labelled].kind->takesFocus) {
      // The row itself is no longer at hand, so its place comes from the text BindControl stored.
      throw LayoutError(bound_[label].where + ": focuscontrol '" + name +
                        "' is not a control that takes the focus beside it");
    }
    bound_[label].labels = labelled;
  }

  // Held by reference: the declaration must outlive the binder.
  const FormDeclaration& form_;
  std::vector<BoundControl> bound_;
  std::vector<std::pair<std::size_t, std::string>> labelled_;  // a label and the name it gives
};

}  // namespace

BoundLayout BindLayout(const LayoutTable& layout, const FormDeclaration& form) {
  Binder binder(form);
  BoundLayout bound;
  for (const LayoutRow& row : layout.rows) {
    try {
      // The first row is known by its address, not its content. With no rows the loop body never
      // runs, so front() is not called on an empty table.
      if (&row == &layout.rows.front()) {
        bound.form = binder.BindForm(row);
      } else {
        binder.BindControl(layout, row);
      }
    } catch (const std::invalid_argument& error) {
      throw LayoutError(row.Where() + ": " + error.what());
    }
  }
  bound.controls = binder.TakeControls();
  return bound;
}

}  // namespace pellmora::core
