#include "core/window_details.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>

#include "core/title_line.h"

namespace pellmora::core {
namespace {

constexpr std::size_t kMaxHandleDigits = 16;

constexpr std::size_t kFields = 8;

// The states as a details line names them, writer and reader alike.
struct StateName {
  WindowState state;
  std::string_view name;
};
constexpr StateName kStateNames[] = {
    {WindowState::kNormal, "normal"},
    {WindowState::kMinimized, "minimized"},
    {WindowState::kMaximized, "maximized"},
};

std::string_view NameOf(WindowState state) {
  for (const StateName& named : kStateNames) {
    if (named.state == state) {
      return named.name;
    }
  }
  return kStateNames[0].name;
}

std::optional<WindowState> StateNamed(std::string_view name) {
  for (const StateName& named : kStateNames) {
    if (named.name == name) {
      return named.state;
    }
  }
  return std::nullopt;
}

// A field in a message, which is one line whatever the field holds.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += TitleOnOneLine(text);
  quoted += '"';
  return quoted;
}

// A whole decimal number, an optional minus then digits and nothing else, from `least` to
// `most`.
std::variant<long long, std::string> WholeNumber(std::string_view name, std::string_view text,
                                                 long long least, long long most) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    return std::string(name) + " is not a whole number: " + Quoted(text);
  }
  if (least == 0 && text.starts_with('-') &&
      (value < 0 || error == std::errc::result_out_of_range)) {
    return std::string(name) + " is below 0: " + Quoted(text);
  }
  if (error == std::errc::result_out_of_range || value < least || value > most) {
    return std::string(name) + " is out of range (" + std::to_string(least) + " to " +
           std::to_string(most) + "): " + Quoted(text);
  }
  return value;
}

// The frame at (x, y) of that size, each edge a 32-bit number, its width and height too: a
// window is sized with int, so a frame wider than the int range (one that spans the whole
// coordinate space) keeps the part of it a window can have, from its left or top edge.
ScreenRect FrameWithin(long long x, long long y, long long width, long long height) {
  const auto edge = [](long long start, long long size) {
    return static_cast<int>(start + std::min<long long>(size, INT_MAX));
  };
  return {.left = static_cast<int>(x),
          .top = static_cast<int>(y),
          .right = edge(x, width),
          .bottom = edge(y, height)};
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
        std::string(NameOf(window.state)), window.title}) {
    line += '\t';
    line += field;
  }
  return line;
}

std::variant<WindowDetails, std::string> ReadDetailsLine(std::string_view line) {
  std::array<std::string_view, kFields> fields;
  std::size_t count = 0;
  for (; count + 1 < kFields; ++count) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      break;
    }
    fields[count] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[count++] = line;
  if (count < kFields) {
    return "has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
           ", not 8 (handle, program, x, y, width, " +
           "height, state and title, with a tab between each two)";
  }
  WindowDetails window;
  const std::optional<WindowHandleValue> handle = ParseHandle(fields[0]);
  if (!handle) {
    return "the handle " + Quoted(fields[0]) + " is not 0x and hexadecimal digits";
  }
  window.handle = *handle;
  window.program = fields[1];
  // A frame's edges are 32-bit numbers, so its width and height are below 2^32; a window of no
  // size is listed with 0.
  struct Number {
    std::string_view name;
    long long least;
    long long most;
  };
  constexpr Number kNumbers[] = {{"x", INT_MIN, INT_MAX},
                                 {"y", INT_MIN, INT_MAX},
                                 {"width", 0, UINT32_MAX},
                                 {"height", 0, UINT32_MAX}};
  long long numbers[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const Number& n = kNumbers[i];
    auto number = WholeNumber(n.name, fields[2 + i], n.least, n.most);
    if (auto* wrong = std::get_if<std::string>(&number)) {
      return std::move(*wrong);
    }
    numbers[i] = std::get<long long>(number);
  }
  const auto [x, y, width, height] = numbers;
  if (x + width > INT_MAX || y + height > INT_MAX) {
    return std::string("the frame reaches past 2147483647");
  }
  window.frame = FrameWithin(x, y, width, height);
  const std::optional<WindowState> state = StateNamed(fields[6]);
  if (!state) {
    return "the state is " + Quoted(fields[6]) + ", not normal, minimized or maximized";
  }
  window.state = *state;
  // A title with a tab of its own reads as --list writes it, which is what a window is
  // matched by.
  window.title = TitleOnOneLine(fields[7]);
  return window;
}

}  // namespace pellmora::core
