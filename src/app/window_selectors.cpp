#include "window_selectors.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "forms/text.h"
#include "title_match.h"
#include "window_facts.h"

namespace {

namespace core = pellmora::core;
using pellmora::forms::Utf8ToWide;

// FindStringOrdinal and CompareStringOrdinal take lengths as int.
int Length(std::wstring_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

// Ordinal, ignoring case: each character by its upper-case form, as the file system compares
// names, the same on every locale.
bool ContainsIgnoringCase(std::wstring_view text, std::wstring_view part) {
  return FindStringOrdinal(FIND_FROMSTART, text.data(), Length(text), part.data(), Length(part),
                           TRUE) >= 0;
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), Length(a), b.data(), Length(b), TRUE) == CSTR_EQUAL;
}

}  // namespace

const ListedWindow* FindNamedWindow(std::span<const ListedWindow> listed,
                                    const core::MoveCommand& move) {
  if (move.selector == core::Selector::kTitle) {
    return FindTitled(listed, Utf8ToWide(move.title));
  }
  const auto found = std::ranges::find_if(listed, [&](const ListedWindow& window) {
    switch (move.selector) {
      case core::Selector::kTitle:
        break;
      case core::Selector::kContains:
        return TitleContains(window, move.title);
      case core::Selector::kProcess:
        return BelongsToProgram(window, move.title);
      case core::Selector::kHandle:
        return HandleValueOf(window.window) == move.handle;
    }
    return false;
  });
  return found == listed.end() ? nullptr : &*found;
}

std::optional<ListedWindow> FindNamedWindow(const core::MoveCommand& move) {
  const std::vector<ListedWindow> listed = ListedWindows();
  if (const ListedWindow* found = FindNamedWindow(listed, move)) {
    return *found;
  }
  return std::nullopt;
}

// The whole title holds what the list shows of it: a part typed from a cut list entry is found,
// and so is one from the end of a long title. A part copied from what --list writes may hold
// the pictures of control characters.
bool TitleContains(const ListedWindow& listed, std::string_view text) {
  const std::wstring part = Utf8ToWide(text);
  return ContainsIgnoringCase(listed.wholeTitle, part) ||
         ContainsIgnoringCase(TitleAsWritten(listed.wholeTitle), part);
}

bool BelongsToProgram(const ListedWindow& listed, std::string_view fileName) {
  const std::wstring program = ProgramFileOf(listed.window);
  return !program.empty() && EqualIgnoringCase(program, Utf8ToWide(fileName));
}

std::wstring NameInMessages(const core::MoveCommand& move, const ListedWindow& found) {
  if (move.selector == core::Selector::kTitle) {
    return TitleAsWritten(Utf8ToWide(move.title));
  }
  return TitleAsWritten(found.ShownTitle());
}

Happened NothingNamed(const core::MoveCommand& move) {
  switch (move.selector) {
    case core::Selector::kTitle:
      return Happened::Of(Outcome::kNoWindowTitled, TitleAsWritten(Utf8ToWide(move.title)));
    case core::Selector::kContains:
      return Happened::Of(Outcome::kNoTitleContains, TitleAsWritten(Utf8ToWide(move.title)));
    case core::Selector::kProcess:
      return Happened::Of(Outcome::kNoProgramNamed, TitleAsWritten(Utf8ToWide(move.title)));
    case core::Selector::kHandle:
      break;
  }
  return Happened::Of(Outcome::kUnknownHandle, Utf8ToWide(core::FormatHandle(move.handle)));
}
