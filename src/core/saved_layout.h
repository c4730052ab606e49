#pragma once

// A layout saved by `--list --details`, read back for `--restore`: the bytes of the file, as
// Windows' shells write it, into one entry per window.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/window_details.h"

namespace pellmora::core {

// No listing comes near this size; a larger file is refused before it is read any further.
inline constexpr std::size_t kMaxLayoutBytes = 16 * 1024 * 1024;

// One window of a saved layout, its title and program as `--list --details` wrote them.
struct SavedWindow {
  WindowDetails details;
  int line = 0;  // where it stands in the file, from 1
};

// What is wrong with a saved layout, and where: `line` is 0 when it is the file as a whole.
struct LayoutFault {
  int line = 0;
  std::string reason;
};

using LayoutReading = std::variant<std::vector<SavedWindow>, LayoutFault>;

// Reads `bytes` as UTF-8, with or without a byte-order mark, or as UTF-16 LE after its mark;
// lines end in LF or CR LF, and blank ones are skipped. Every other line holds the eight fields
// of DetailsLine; a width or height past the int range is cut to it. The first fault found is
// the answer, and then nothing of the file is: a layout is put back whole or not at all. A file
// without a window line is a fault of the file as a whole.
LayoutReading ReadSavedLayout(std::string_view bytes);

}  // namespace pellmora::core
