#pragma once

// What every message of Pellmora's looks like, checked in one place for the tests that see one.

#include <gtest/gtest.h>

#include <string>

#include "dialogs.h"

namespace pellmora::testing {

// Whether `seen` is a plain message box: titled "Pellmora", showing `text` and nothing else, one
// OK button that is the default, no icon, owned by `owner` (null for none), which takes no input
// while the box is open. The failure message names every difference.
::testing::AssertionResult IsPlainMessageBox(const SeenDialog& seen, const std::wstring& text,
                                             HWND owner);

}  // namespace pellmora::testing
