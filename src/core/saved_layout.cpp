#include "core/saved_layout.h"

namespace pellmora::core {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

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
    auto read = ReadDetailsLine(line);
    if (auto* wrong = std::get_if<std::string>(&read)) {
      return LayoutFault{number, std::move(*wrong)};
    }
    windows.push_back({std::move(std::get<WindowDetails>(read)), number});
  }
  // No layout is saved from a desktop without a window: a file without one is a save that went
  // wrong (a shortcut whose output went nowhere, say), and nothing to put back.
  if (windows.empty()) {
    return LayoutFault{0, "holds no window"};
  }
  return windows;
}

}  // namespace pellmora::core
