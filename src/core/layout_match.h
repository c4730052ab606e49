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
// Every line's handle is tried before any line's title, so that a window a line names by its
// handle is never taken by another line's title:
// - by handle: the window with the line's handle, when its program has the line's program name;
//   a line without a program name needs its title too, since handles are reused;
// - by title, for the lines left, in the file's order: the first window, in `shown`'s order,
//   of the line's program with the line's title; a line without a program name takes any
//   program's.
// Titles are compared as `--list` writes them, exactly. Each window is taken at most once.
// `programKey` is applied to every program name before comparing.
std::vector<std::optional<std::size_t>> MatchSavedWindows(std::span<const SavedWindow> saved,
                                                          std::span<const ShownWindow> shown,
                                                          const ProgramNameKey& programKey);

}  // namespace pellmora::core
