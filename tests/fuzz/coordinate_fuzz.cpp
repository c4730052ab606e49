// A coordinate is whatever was typed into an edit field or after --move: the input's bytes are
// that text.
//
// Properties:
// - an accepted value's decimal form, and its hexadecimal form of 32 bits, parse to that value;
// - only short ASCII text is accepted;
// - every refusal is a CoordinateError with a reason, and a message that shows the text: no
//   control character in it, and well-formed UTF-8 when the text was (a shortened text is never
//   cut inside a character).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "core/coordinate_parser.h"
#include "fuzz_support.h"

namespace {

using namespace pellmora::core;
using namespace pellmora::fuzz;

std::string HexadecimalText(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08X",
                static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)));
  return text;
}

void CheckReadsBack(const std::string& form, std::int32_t value, const std::string& shown) {
  try {
    Check(ParseCoordinate(form) == value, "a value's own forms parse to that value",
          shown + " is " + std::to_string(value) + ", but " + form + " is not");
  } catch (const CoordinateError& error) {
    Violated("a value's own forms parse to that value",
             shown + " is " + std::to_string(value) + ", but " + form + ": " + error.what());
  }
}

void CheckRefusal(const CoordinateError& error, std::string_view text, const std::string& shown) {
  const std::string_view reason = error.Reason();
  const std::string_view what = error.what();
  Check(!reason.empty() && !what.empty(), "a refusal says why", shown);
  bool noControl = true;
  for (const char c : what) {
    noControl = noControl && !IsControlByte(c);
  }
  Check(noControl, "a refusal's message shows control characters escaped",
        shown + " gives " + Escaped(what));
  Check(!DecodeUtf8(text) || DecodeUtf8(what), "a refusal's message of UTF-8 text is UTF-8",
        shown + " gives " + Escaped(what));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = BytesOf(data, size);
  const std::string shown = Escaped(text);
  std::int32_t value = 0;
  try {
    value = ParseCoordinate(text);
  } catch (const CoordinateError& error) {
    CheckRefusal(error, text, shown);
    return 0;
  } catch (const std::exception& error) {
    Violated("every refusal is a CoordinateError", shown + " threw " + error.what());
  }
  Check(text.size() <= kMaxCoordinateLength, "no text longer than the limit is a number", shown);
  for (const char c : text) {
    Check(static_cast<unsigned char>(c) < 0x80, "only ASCII text is a number", shown);
  }
  CheckReadsBack(std::to_string(value), value, shown);
  CheckReadsBack(HexadecimalText(value), value, shown);
  return 0;
}
