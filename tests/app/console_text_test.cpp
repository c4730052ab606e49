// A listing written to a console in pieces that every console takes.

#include "text/console_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/text.h"

namespace {

using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;

const std::wstring kSmile = L"\xD83D\xDE00";  // U+1F600, a surrogate pair

std::vector<std::wstring> Pieces(const std::wstring& text, std::size_t most) {
  std::vector<std::wstring> pieces;
  for (const std::wstring_view piece : ConsolePieces(text, most)) {
    pieces.emplace_back(piece);
  }
  return pieces;
}

TEST(ConsolePieces, CutsAtTheLimitButNeverBetweenTheHalvesOfAPair) {
  struct Case {
    const char* what;
    std::wstring text;
    std::vector<std::wstring> pieces;
  };
  const Case cases[] = {
      {"no text", L"", {}},
      {"shorter than a piece", L"abc", {L"abc"}},
      {"exactly one piece", L"abcdefgh", {L"abcdefgh"}},
      {"one unit more", L"abcdefghi", {L"abcdefgh", L"i"}},
      {"a pair across the limit", L"abcdefg" + kSmile + L"xy", {L"abcdefg", kSmile + L"xy"}},
      {"a pair that ends the piece", L"abcdef" + kSmile + L"xy", {L"abcdef" + kSmile, L"xy"}},
      {"a lone first half at the limit",
       L"abcdefg\xD83D"
       L"xy",
       {L"abcdefg\xD83D", L"xy"}},
      {"pairs only",
       kSmile + kSmile + kSmile + kSmile + kSmile,
       {kSmile + kSmile + kSmile + kSmile, kSmile}},
      {"several pieces",
       L"0123456" + kSmile + L"0123456789abcdef0",
       {L"0123456", kSmile + L"012345", L"6789abcd", L"ef0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Pieces(c.text, 8), c.pieces);
  }
}

// The size one write on Windows 7 takes whole, with pairs all along a listing.
TEST(ConsolePieces, ALongListingGoesInFullPiecesOfAtMost8KUnitsWithEveryPairWhole) {
  // A pair across the first limit, and more wherever the lines put them.
  std::wstring listing = std::wstring(8 * 1024 - 1, L'.') + kSmile + L"\n";
  while (listing.size() < 70'000) {
    listing += L"0x1A2B\tnotepad.exe\t10\t20\t300\t200\tnormal\t" + kSmile + L" Notes\n";
  }
  const std::vector<std::wstring_view> pieces = ConsolePieces(listing);
  ASSERT_GE(pieces.size(), 9u);
  std::wstring joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i].size(), 8u * 1024u);
    if (i + 1 < pieces.size()) {
      EXPECT_GE(pieces[i].size(), 8u * 1024u - 1u) << "only the last piece is short";
    }
    // Half a pair would come back as U+FFFD.
    EXPECT_EQ(Utf8ToWide(WideToUtf8(pieces[i])), pieces[i]) << "piece " << i;
    joined += pieces[i];
  }
  EXPECT_EQ(joined, listing);
}

}  // namespace
