/*
 * Checks the text forms of a window's details: handles written as hexadecimal and parsed back,
 * then the tab-separated line that begins with such a handle.
 */
#include "core/window_details.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pellmora::core {
namespace {

TEST(WindowDetails, HandlesReadBackAsTheyAreWritten) {
  for (const WindowHandleValue handle :
       {WindowHandleValue{1}, WindowHandleValue{0x1A02E}, WindowHandleValue{0xFFFF'FFFF},
        WindowHandleValue{0xFFFF'FFFF'FFFF'FFFF}}) {
    const std::string text = FormatHandle(handle);
    SCOPED_TRACE(text);
    EXPECT_TRUE(text.starts_with("0x"));
    EXPECT_EQ(ParseHandle(text), handle);
  }
  // The round trip would also pass with leading zeros or lowercase digits, so the exact form is
  // pinned here.
  EXPECT_EQ(FormatHandle(0x1A02E), "0x1A02E");
  struct Case {
    const char* text;
    std::optional<WindowHandleValue> handle;
  };
  // Significant digits count, not the length of the text: 0x0010000000000000000 still has 17 once
  // its two leading zeros are dropped, too many for 64 bits.
  const Case cases[] = {
      {"0x001a02e", 0x1A02E},
      {"0x000000000000000E0050", 0xE0050},  // leading zeros past 16 digits
      {"0X00000000000000000000FFFFFFFFFFFFFFFF", 0xFFFF'FFFF'FFFF'FFFFu},
      {"0x000000000000000000000", std::nullopt},  // zero, however written
      {"0x0010000000000000000", std::nullopt},    // 17 digits of value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHandle(c.text), c.handle) << c.text;
  }
}

TEST(WindowDetails, OneTabSeparatedLineWithTheTitleLast) {
  struct Case {
    WindowDetails window;
    std::string line;
  };
  // The window holds edges but the line gives sizes: 740 - 100 = 640. The last width, 2147483647 -
  // (-2147483648) = 4294967295, is more than a 32-bit int holds. An empty program name keeps its
  // tab, so the title always follows the seventh one and may itself contain tabs.
  const Case cases[] = {
      {{0x2004C, "notepad.exe", {100, 50, 740, 530}, WindowState::kNormal, "Untitled - Notepad"},
       "0x2004C\tnotepad.exe\t100\t50\t640\t480\tnormal\tUntitled - Notepad"},
      {{0x10, "", {-32000, -32000, -31840, -31973}, WindowState::kMinimized, "Caf\xC3\xA9"},
       "0x10\t\t-32000\t-32000\t160\t27\tminimized\tCaf\xC3\xA9"},
      {{0xABC, "App.EXE", {-8, -8, 1928, 1048}, WindowState::kMaximized, "a\tb"},
       "0xABC\tApp.EXE\t-8\t-8\t1936\t1056\tmaximized\ta\tb"},
      {{0x1, "x.exe", {-2147483647 - 1, 0, 2147483647, 1}, WindowState::kNormal, "wide"},
       "0x1\tx.exe\t-2147483648\t0\t4294967295\t1\tnormal\twide"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetailsLine(c.window), c.line);
  }
}

}  // namespace
}  // namespace pellmora::core
