// What every fuzz target shares: a broken property ends the run with a message that names it and
// shows the input, and text helpers written here on their own, so that a check never trusts the
// code it checks.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellmora::fuzz {

// The input's bytes as a view of chars.
inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// `bytes` in double quotes, printable ASCII as it is and every other byte as \xNN, so that a
// message shows exactly what was read.
inline std::string Escaped(std::string_view bytes) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  out += '"';
  return out;
}

// Ends the run as a finding: libFuzzer takes the abort for a crash and keeps the input.
[[noreturn]] inline void Violated(std::string_view property, std::string_view details) {
  std::fprintf(stderr, "\n*** property broken: %.*s\n*** %.*s\n\n",
               static_cast<int>(property.size()), property.data(), static_cast<int>(details.size()),
               details.data());
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool holds, std::string_view property, std::string_view details) {
  if (!holds) {
    Violated(property, details);
  }
}

// The same, with details made only when the property is broken: inside a loop over a long input,
// a message made every time would cost more than the code it checks.
template <std::invocable Details>
void Check(bool holds, std::string_view property, Details details) {
  if (!holds) {
    Violated(property, details());
  }
}

// The code points of `text`, or nothing when it is not well-formed UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, anything past U+10FFFF).
inline std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t code = lead;
    char32_t least = 0;
    if (lead >= 0x80) {
      if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
      } else {
        return std::nullopt;
      }
      if (text.size() - i < length) {
        return std::nullopt;
      }
      code = lead & (0x7Fu >> length);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
          return std::nullopt;
        }
        code = code << 6 | (next & 0x3Fu);
      }
      if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
      }
    }
    codes.push_back(code);
    i += length;
  }
  return codes;
}

// Well-formed UTF-8 `text` as UTF-16 LE, without a byte-order mark.
inline std::string Utf16Le(std::string_view text) {
  std::string bytes;
  const auto unit = [&bytes](char32_t u) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  };
  const std::vector<char32_t> codes = DecodeUtf8(text).value();
  for (const char32_t code : codes) {
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return bytes;
}

// A byte that is a control character on its own, in UTF-8 or any ASCII-based encoding: C0 or DEL.
inline bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// A character that ends a line for some reader: a C0 control character, DEL, NEXT LINE, LINE
// SEPARATOR or PARAGRAPH SEPARATOR.
inline bool BreaksLine(char32_t code) {
  return code < 0x20 || code == 0x7F || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// Whether `text` (UTF-8) is one line for every reader: well-formed, without a character that
// breaks a line.
inline bool IsOneLine(std::string_view text) {
  const auto codes = DecodeUtf8(text);
  if (!codes) {
    return false;
  }
  for (const char32_t code : *codes) {
    if (BreaksLine(code)) {
      return false;
    }
  }
  return true;
}

// How many lines a reader that splits at LF sees in `text`: a last line without its LF counts.
inline int LinesIn(std::string_view text) {
  int lines = 0;
  for (const char c : text) {
    lines += c == '\n' ? 1 : 0;
  }
  return lines + (text.empty() || text.ends_with('\n') ? 0 : 1);
}

}  // namespace pellmora::fuzz
