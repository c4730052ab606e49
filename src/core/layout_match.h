#pragma once

// Which window of the desktop each line of a saved layout stands for.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/saved_layout.h"

namespace pellmora::core {

// A window the list shows now, as a saved line is compared with it.
struct ShownWindow {
  WindowHandleValue handle = 0;
  std::string program;  // the program file's name, UTF-8; empty when the system does not say
  std::string title;    // as `--list` writes it
};

// A program file name in the form two names compare equal in when they differ only in case.
using ProgramNameKey = std::function<std::string(std::string_view)>;

// For each of `saved`, in order, the index in `shown` of the window it stands for, or nothing.
// A line takes the window with its handle when that window's program has the line's program
// name; else the first window, in `shown`'s order, of that program with the line's title. An
// empty program name in a line matches any program. Each window is taken at most once, by the
// first line that names it. `programKey` is applied to every program name before comparing.
std::vector<std::optional<std::size_t>> MatchSavedWindows(std::span<const SavedWindow> saved,
                                                          std::span<const ShownWindow> shown,
                                                          const ProgramNameKey& programKey);

}  // namespace pellmora::core
