#include "window_selectors.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "forms/text.h"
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

bool IsNamedBy(const ListedWindow& listed, const core::MoveCommand& move) {
  switch (move.selector) {
    case core::Selector::kTitle:
      return IsNamed(listed, move.title);
    case core::Selector::kContains:
      return TitleContains(listed, move.title);
    case core::Selector::kProcess:
      return BelongsToProgram(listed, move.title);
    case core::Selector::kHandle:
      return HandleValueOf(listed.window) == move.handle;
  }
  return false;
}

}  // namespace

std::optional<ListedWindow> FindNamedWindow(const core::MoveCommand& move) {
  std::vector<ListedWindow> listed = ListedWindows();
  const auto found =
      std::ranges::find_if(listed, [&](const ListedWindow& w) { return IsNamedBy(w, move); });
  if (found == listed.end()) {
    return std::nullopt;
  }
  return std::move(*found);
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

std::wstring NameInTexts(const core::MoveCommand& move, const std::optional<ListedWindow>& found) {
  if (move.selector == core::Selector::kTitle) {
    return Utf8ToWide(move.title);
  }
  return found ? TitleAsWritten(found->title) : std::wstring();
}

std::wstring NoWindowText(const core::MoveCommand& move) {
  const std::wstring value = Utf8ToWide(move.title);
  if (move.selector == core::Selector::kProcess) {
    return L"No window belongs to a program named \"" + value + L"\"";
  }
  return L"No window's title contains \"" + value + L"\"";
}

core::UsageError UnknownHandle(const core::MoveCommand& move) {
  return {"no listed window has the handle " + core::FormatHandle(move.handle)};
}
