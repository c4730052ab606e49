#include "windows/window_selectors.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "forms/text.h"
#include "windows/title_match.h"
#include "windows/window_facts.h"

namespace {

namespace core = pellmora::core;

// FindStringOrdinal takes lengths as int.
int Length(std::wstring_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

// Ordinal, ignoring case: each character by its upper-case form, as the file system compares
// names, the same on every locale.
bool ContainsIgnoringCase(std::wstring_view text, std::wstring_view part) {
  return FindStringOrdinal(FIND_FROMSTART, text.data(), Length(text), part.data(), Length(part),
                           TRUE) >= 0;
}

}  // namespace

WindowName NameOf(const core::MoveCommand& move, std::span<const std::wstring> arguments) {
  WindowName name{.selector = move.selector, .value = {}, .handle = move.handle};
  if (move.selector != core::Selector::kHandle) {
    name.value = arguments[move.valueArgument];
  }
  return name;
}

const ListedWindow* FindNamedWindow(std::span<const ListedWindow> listed, const WindowName& name) {
  if (name.selector == core::Selector::kTitle) {
    return FindTitled(listed, name.value);
  }
  const auto found = std::ranges::find_if(listed, [&](const ListedWindow& window) {
    switch (name.selector) {
      case core::Selector::kTitle:
        break;
      case core::Selector::kContains:
        return TitleContains(window, name.value);
      case core::Selector::kProcess:
        return BelongsToProgram(window, name.value);
      case core::Selector::kHandle:
        return HandleValueOf(window.window) == name.handle;
    }
    return false;
  });
  return found == listed.end() ? nullptr : &*found;
}

// The whole title holds what the list shows of it: a part typed from a cut list entry is found,
// and so is one from the end of a long title. A part copied from what --list writes may hold
// the pictures of control characters.
bool TitleContains(const ListedWindow& listed, std::wstring_view text) {
  return ContainsIgnoringCase(listed.wholeTitle, text) ||
         ContainsIgnoringCase(TitleAsWritten(listed.wholeTitle), text);
}

bool BelongsToProgram(const ListedWindow& listed, std::wstring_view fileName) {
  const std::wstring program = ProgramFileOf(listed);
  return !program.empty() && ProgramNameKey(program) == ProgramNameKey(fileName);
}

std::wstring NameInMessages(const WindowName& name, const ListedWindow& found) {
  if (name.selector == core::Selector::kTitle) {
    return TitleAsWritten(name.value);
  }
  return TitleAsWritten(found.ShownTitle());
}

Happened NothingNamed(const WindowName& name) {
  switch (name.selector) {
    case core::Selector::kTitle:
      return Happened::Of(Outcome::kNoWindowTitled, TitleAsWritten(name.value));
    case core::Selector::kContains:
      return Happened::Of(Outcome::kNoTitleContains, TitleAsWritten(name.value));
    case core::Selector::kProcess:
      return Happened::Of(Outcome::kNoProgramNamed, TitleAsWritten(name.value));
    case core::Selector::kHandle:
      break;
  }
  return Happened::Of(Outcome::kUnknownHandle,
                      pellmora::forms::Utf8ToWide(core::FormatHandle(name.handle)));
}
