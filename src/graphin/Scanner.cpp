#include "graphin/Scanner.h"
#include "graphin/GraphBuffer.h"
namespace tl {
bool isDelimiter(uint8_t) { return false; }
bool isTokenChar(uint8_t) { return false; }
bool isQuoteChar(uint8_t) { return false; }
void nextToken(GraphBuffer& g, std::string&) { g.endOfData = true; }
void readQuoted(GraphBuffer&, std::string&) {}
void previousToken(GraphBuffer&, uint16_t&, std::string&) {}
void readParenString(GraphBuffer&, uint16_t&, std::string&) {}
uint16_t findMarker(GraphBuffer&, std::string_view, uint16_t limit) { return limit; }
}  // namespace tl
