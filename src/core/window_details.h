#pragma once

// One window as `--list --details` writes it and `--restore` reads it back, and its handle as
// scripts pass it back to `--move --handle`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/geometry.h"

namespace pellmora::core {

// A window handle's value, platform-free.
using WindowHandleValue = std::uint64_t;

// "0x" and hexadecimal digits in upper case, no leading zeros: "0x1A02E".
std::string FormatHandle(WindowHandleValue handle);

// A handle as FormatHandle writes it: "0x" or "0X", then hexadecimal digits in either case,
// any number of leading zeros and at most 16 more. Nothing for any other text, and for zero,
// which is never a window.
std::optional<WindowHandleValue> ParseHandle(std::string_view text);

enum class WindowState { kNormal, kMinimized, kMaximized };

struct WindowDetails {
  WindowHandleValue handle = 0;
  std::string program;  // the program file's name, UTF-8; empty when it could not be read
  ScreenRect frame;     // the outer frame
  WindowState state = WindowState::kNormal;
  std::string title;  // as `--list` writes it, UTF-8

  friend bool operator==(const WindowDetails&, const WindowDetails&) = default;
};

// One line, without its line end, tab-separated: handle, program, x, y, width, height, state
// ("normal", "minimized" or "maximized") and the title last, so that a tab in it cannot shift
// the fields before it.
std::string DetailsLine(const WindowDetails& window);

// One line as DetailsLine writes it, without its line end, back into its details; or what is
// wrong with it, in one line of text. A title with a tab of its own reads as `--list` writes it
// (with the tab's picture), which is what a window is matched by. A width or height past the int
// range is cut to it: a window is sized with int.
std::variant<WindowDetails, std::string> ReadDetailsLine(std::string_view line);

}  // namespace pellmora::core
