/*
 * Compares a recorded dialog field by field with the expected box. Each mismatch is appended to
 * one string and the checks go on, so a single failure shows them all. A string still empty at the
 * end means success.
 */
#include "message_box_checks.h"

#include <vector>

namespace pellmora::testing {
namespace {

// Adds "what: shown, expected" to `differences` when the two differ.
template <typename T>
void Compare(const char* what, const T& shown, const T& expected, std::string& differences) {
  // With one icon shown and none expected, this adds the line "icons: 1, expected 0".
  if (shown != expected) {
    differences += std::string("\n  ") + what + ": " + ::testing::PrintToString(shown) +
                   ", expected " + ::testing::PrintToString(expected);
  }
}

}  // namespace

::testing::AssertionResult IsPlainMessageBox(const SeenDialog& seen, const std::wstring& text,
                                             HWND owner) {
  std::string differences;
  Compare("title", seen.title, std::wstring(L"Pellmora"), differences);
  // Whole vectors are compared, so an extra text fails as a wrong one does.
  Compare("texts", seen.texts, std::vector<std::wstring>{text}, differences);
  Compare("buttons", seen.buttons, std::vector<std::wstring>{L"&OK"}, differences);
  Compare("default button", seen.defaultButton, std::wstring(L"&OK"), differences);
  Compare("icons", seen.icons, 0, differences);
  Compare("owner", seen.owner, owner, differences);
  // Passes for a null owner too, because InspectDialog then reports false.
  Compare("owner takes input while the box is open", seen.ownerEnabled, false, differences);
  if (differences.empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "not the plain message box:" << differences;
}

}  // namespace pellmora::testing
