#include "core/window_details.h"

#include <algorithm>
#include <charconv>

namespace pellmora::core {
namespace {

constexpr std::size_t kMaxHandleDigits = 16;

const char* StateName(WindowState state) {
  switch (state) {
    case WindowState::kMinimized:
      return "minimized";
    case WindowState::kMaximized:
      return "maximized";
    case WindowState::kNormal:
      break;
  }
  return "normal";
}

}  // namespace

std::string FormatHandle(WindowHandleValue handle) {
  char digits[kMaxHandleDigits] = {};
  const auto written = std::to_chars(digits, digits + sizeof digits, handle, 16);
  std::string text = "0x";
  for (const char* c = digits; c != written.ptr; ++c) {
    text += *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c;
  }
  return text;
}

std::optional<WindowHandleValue> ParseHandle(std::string_view text) {
  if (!text.starts_with("0x") && !text.starts_with("0X")) {
    return std::nullopt;
  }
  std::string_view digits = text.substr(2);
  if (digits.empty()) {
    return std::nullopt;
  }
  // Leading zeros, however many, say nothing of the value.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (digits.size() > kMaxHandleDigits) {
    return std::nullopt;
  }
  WindowHandleValue value = 0;
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (read.ec != std::errc{} || read.ptr != digits.data() + digits.size() || value == 0) {
    return std::nullopt;
  }
  return value;
}

std::string DetailsLine(const WindowDetails& window) {
  const ScreenRect& frame = window.frame;
  std::string line = FormatHandle(window.handle);
  for (const std::string& field :
       {window.program, std::to_string(frame.left), std::to_string(frame.top),
        std::to_string(frame.Width()), std::to_string(frame.Height()),
        std::string(StateName(window.state)), window.title}) {
    line += '\t';
    line += field;
  }
  return line;
}

}  // namespace pellmora::core
