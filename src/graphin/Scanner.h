// The token scanner every graph reader uses, over the GraphBuffer's shared
// scan position. Strings hold at most 80 characters (longer ones are cut).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

struct GraphBuffer;

constexpr size_t kMaxToken = 80;

bool isDelimiter(uint8_t b);
bool isTokenChar(uint8_t b);
bool isQuoteChar(uint8_t b);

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
