#include "core/saved_layout.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>

#include "core/title_line.h"

namespace pellmora::core {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::size_t kFields = 8;

// Appends `code` (a Unicode scalar value) to `out` in UTF-8.
void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-16 LE (without its mark) as UTF-8; a fault at the line it is on.
std::variant<std::string, LayoutFault> Utf16LeToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  int line = 1;
  const auto unitAt = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                 static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t code = unitAt(i);
    if (IsHighSurrogate(code) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
      i += 2;
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      return LayoutFault{line, "is not UTF-16 text (half of a surrogate pair)"};
    }
    if (code == U'\n') {
      ++line;
    }
    AppendUtf8(code, text);
  }
  if (i != bytes.size()) {
    return LayoutFault{line, "is not UTF-16 text (an odd number of bytes)"};
  }
  return text;
}

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = code << 6 | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// A tab separates the fields; any other control character is no part of a listing, and tells
// bytes that are not text at all.
bool HasControlCharacter(std::string_view line) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
      return true;
    }
  }
  return false;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::optional<WindowState> StateNamed(std::string_view name) {
  if (name == "normal") {
    return WindowState::kNormal;
  }
  if (name == "minimized") {
    return WindowState::kMinimized;
  }
  if (name == "maximized") {
    return WindowState::kMaximized;
  }
  return std::nullopt;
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
  if (error == std::errc::result_out_of_range || value < least || value > most) {
    return std::string(name) + " is out of range (" + std::to_string(least) + " to " +
           std::to_string(most) + "): " + Quoted(text);
  }
  return value;
}

// The fields of one line that is not blank; the title, last, keeps any tab it holds.
std::variant<WindowDetails, std::string> ReadLine(std::string_view line) {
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
  // A frame's edges are 32-bit numbers, so its width and height are below 2^32.
  struct Number {
    std::string_view name;
    long long least;
    long long most;
  };
  constexpr Number kNumbers[] = {{"x", INT_MIN, INT_MAX},
                                 {"y", INT_MIN, INT_MAX},
                                 {"width", 1, UINT32_MAX},
                                 {"height", 1, UINT32_MAX}};
  long long numbers[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const Number& n = kNumbers[i];
    auto number = WholeNumber(n.name, fields[2 + i], n.least > 0 ? LLONG_MIN : n.least, n.most);
    if (auto* wrong = std::get_if<std::string>(&number)) {
      return std::move(*wrong);
    }
    numbers[i] = std::get<long long>(number);
    if (numbers[i] < n.least) {
      return std::string(n.name) + " is not above 0: " + Quoted(fields[2 + i]);
    }
  }
  const auto [x, y, width, height] = numbers;
  if (x + width > INT_MAX || y + height > INT_MAX) {
    return std::string("the frame reaches past 2147483647");
  }
  window.frame = {.left = static_cast<int>(x),
                  .top = static_cast<int>(y),
                  .right = static_cast<int>(x + width),
                  .bottom = static_cast<int>(y + height)};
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

}  // namespace

LayoutReading ReadSavedLayout(std::string_view bytes) {
  if (bytes.size() > kMaxLayoutBytes) {
    return LayoutFault{0, "is larger than 16 MiB, more than any listing"};
  }
  std::string decoded;
  std::string_view text = bytes;
  if (text.starts_with(kUtf16LeMark)) {
    auto utf8 = Utf16LeToUtf8(text.substr(kUtf16LeMark.size()));
    if (auto* error = std::get_if<LayoutFault>(&utf8)) {
      return std::move(*error);
    }
    decoded = std::move(std::get<std::string>(utf8));
    text = decoded;
  } else if (text.starts_with(kUtf8Mark)) {
    text.remove_prefix(kUtf8Mark.size());
  }

  std::vector<SavedWindow> windows;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (!IsUtf8(line)) {
      return LayoutFault{number, "is not UTF-8 text"};
    }
    if (HasControlCharacter(line)) {
      return LayoutFault{number, "holds a control character: it is not text"};
    }
    if (IsBlank(line)) {
      continue;
    }
    auto read = ReadLine(line);
    if (auto* wrong = std::get_if<std::string>(&read)) {
      return LayoutFault{number, std::move(*wrong)};
    }
    windows.push_back({std::move(std::get<WindowDetails>(read)), number});
  }
  return windows;
}

}  // namespace pellmora::core
