// The token scanner every graph reader uses, over the GraphBuffer's shared
// scan position. Strings hold at most 80 characters (longer ones are cut).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

struct GraphBuffer;

constexpr size_t kMaxToken = 80;

// Byte classes from a 256-entry table, inline: the scanning loops and the
// graph display test every byte.
namespace byteclass {
constexpr uint8_t kDelimiter = 1, kToken = 2, kQuote = 4;
constexpr std::array<uint8_t, 256> make() {
  std::array<uint8_t, 256> c{};
  for (int b = 0; b < 256; ++b) {
    if (b == 9 || b == 10 || b == 12 || b == 13 || b == 32 || b == 44 || b == 59) c[b] |= kDelimiter;
    if (b >= 33 && b <= 125 && b != 34 && b != 39 && b != 44 && b != 59) c[b] |= kToken;
    if (b == 34 || b == 39) c[b] |= kQuote;
  }
  return c;
}
inline constexpr std::array<uint8_t, 256> kClasses = make();
}  // namespace byteclass

inline bool isDelimiter(uint8_t b) { return byteclass::kClasses[b] & byteclass::kDelimiter; }
inline bool isTokenChar(uint8_t b) { return byteclass::kClasses[b] & byteclass::kToken; }
inline bool isQuoteChar(uint8_t b) { return byteclass::kClasses[b] & byteclass::kQuote; }
inline bool isTokenOrQuote(uint8_t b) { return byteclass::kClasses[b] & (byteclass::kToken | byteclass::kQuote); }

// Next token into tok; at the end of the data tok is left unchanged and
// endOfData is set.
void nextToken(GraphBuffer& g, std::string& tok);
// The text between the quote at scanPos and its partner.
void readQuoted(GraphBuffer& g, std::string& text);
// The token that ends at or before p; p moves to just before it.
void previousToken(GraphBuffer& g, uint16_t& p, std::string& tok);
// nextToken and previousToken without the copy, for the hot loops: the token
// as a view of the buffer's bytes (valid while the buffer is unchanged), the
// same positions and flags. At the end of the data nextTokenView gives an
// empty view.
std::string_view nextTokenView(GraphBuffer& g);
std::string_view previousTokenView(GraphBuffer& g, uint16_t& p);
// A parenthesised string with p at "("; p moves just past the closing ")".
void readParenString(GraphBuffer& g, uint16_t& p, std::string& text);
// Position after the marker (first non-delimiter behind it), or limit.
uint16_t findMarker(GraphBuffer& g, std::string_view marker, uint16_t limit);

}  // namespace tl
