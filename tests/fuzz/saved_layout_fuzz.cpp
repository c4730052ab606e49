// A saved layout is a file a user keeps, edits and may damage: whatever its bytes, --restore
// gets windows or the first fault, and the windows it gets are what --list --details writes.
//
// Properties:
// - a refused file names a line that it has (or 0, the file as a whole) and says why in one line;
// - the lines of an accepted file, written again by DetailsLine and read again, are the same
//   lines: DetailsLine and the reader meet at a fixed point after one round;
// - an accepted window's frame is one a window can have, its width and height within int;
// - a file of UTF-8 text reads exactly the same once written as UTF-16 LE, as PowerShell writes.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/saved_layout.h"
#include "core/window_details.h"
#include "fuzz_support.h"

namespace {

using pellmora::core::LayoutFault;
using pellmora::core::LayoutReading;
using pellmora::core::SavedWindow;
using namespace pellmora::fuzz;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// The lines of the file as the reader counts them: in UTF-16 units after that mark, where an odd
// byte at the end is a line of its own when it follows a line end.
int LinesOfFile(std::string_view bytes) {
  if (!bytes.starts_with(kUtf16LeMark)) {
    if (bytes.starts_with(kUtf8Mark)) {
      bytes.remove_prefix(kUtf8Mark.size());
    }
    return LinesIn(bytes);
  }
  bytes.remove_prefix(kUtf16LeMark.size());
  int lines = 0;
  bool open = false;  // something after the last line end
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const bool lineEnd = i + 1 < bytes.size() && bytes[i] == '\n' && bytes[i + 1] == '\0';
    lines += lineEnd ? 1 : 0;
    open = !lineEnd;
  }
  return lines + (open ? 1 : 0);
}

// The windows as --list --details writes them, one line each.
std::string Written(const std::vector<SavedWindow>& windows) {
  std::string text;
  for (const SavedWindow& window : windows) {
    text += pellmora::core::DetailsLine(window.details);
    text += '\n';
  }
  return text;
}

std::string Described(const LayoutReading& reading) {
  if (const auto* fault = std::get_if<LayoutFault>(&reading)) {
    return "refused, line " + std::to_string(fault->line) + ": " + fault->reason;
  }
  std::string text = "accepted:\n";
  for (const SavedWindow& window : std::get<std::vector<SavedWindow>>(reading)) {
    text += "  line " + std::to_string(window.line) + ": " +
            Escaped(pellmora::core::DetailsLine(window.details)) + "\n";
  }
  return text;
}

bool SameReading(const LayoutReading& a, const LayoutReading& b) {
  return Described(a) == Described(b);
}

void CheckFault(const LayoutFault& fault, std::string_view bytes) {
  const int lines = LinesOfFile(bytes);
  Check(
      fault.line >= 0 && fault.line <= lines, "a refused layout names a line that it has",
      "line " + std::to_string(fault.line) + " of " + std::to_string(lines) + ": " + fault.reason);
  Check(!fault.reason.empty() && IsOneLine(fault.reason),
        "a refused layout says why, in one line of text", Escaped(fault.reason));
}

void CheckWindows(const std::vector<SavedWindow>& windows, std::string_view bytes) {
  Check(!windows.empty(), "an accepted layout holds a window", "none");
  const int lines = LinesOfFile(bytes);
  int previous = 0;
  for (const SavedWindow& window : windows) {
    const std::string line = pellmora::core::DetailsLine(window.details);
    Check(window.line > previous && window.line <= lines,
          "each window stands on a line of its own in the file, in the file's order",
          "line " + std::to_string(window.line) + " after " + std::to_string(previous) + " of " +
              std::to_string(lines));
    previous = window.line;
    const pellmora::core::ScreenRect& frame = window.details.frame;
    Check(frame.Width() >= 0 && frame.Width() <= INT_MAX && frame.Height() >= 0 &&
              frame.Height() <= INT_MAX,
          "a window's width and height are within int", Escaped(line));
  }

  const std::string written = Written(windows);
  const LayoutReading again = pellmora::core::ReadSavedLayout(written);
  const auto* reread = std::get_if<std::vector<SavedWindow>>(&again);
  Check(reread != nullptr, "the details lines of an accepted layout are accepted",
        Escaped(written) + " " + Described(again));
  Check(Written(*reread) == written, "the details lines read back as the same lines",
        Escaped(written) + " read back as " + Escaped(Written(*reread)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = BytesOf(data, size);
  const LayoutReading reading = pellmora::core::ReadSavedLayout(bytes);
  if (const auto* fault = std::get_if<LayoutFault>(&reading)) {
    CheckFault(*fault, bytes);
  } else {
    CheckWindows(std::get<std::vector<SavedWindow>>(reading), bytes);
  }

  // The same text in UTF-16 LE, as Windows PowerShell 5.1's `>` saves it.
  if (!bytes.starts_with(kUtf16LeMark)) {
    std::string_view text = bytes;
    if (text.starts_with(kUtf8Mark)) {
      text.remove_prefix(kUtf8Mark.size());
    }
    if (DecodeUtf8(text) && text.size() * 4 <= pellmora::core::kMaxLayoutBytes) {
      const std::string utf16 = std::string(kUtf16LeMark) + Utf16Le(text);
      const LayoutReading fromUtf16 = pellmora::core::ReadSavedLayout(utf16);
      Check(SameReading(reading, fromUtf16), "a layout reads the same in UTF-16 LE as in UTF-8",
            "UTF-8 " + Described(reading) + "\nUTF-16 " + Described(fromUtf16));
    }
  }
  return 0;
}
