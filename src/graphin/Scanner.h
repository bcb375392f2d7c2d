// The token scanner every graph reader uses, over the GraphBuffer's shared
// scan position. Strings hold at most 80 characters (longer ones are cut).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/ByteClass.h"
#include "document/GraphBuffer.h"

namespace tl {

// A reading position of its own over a buffer that does not change: the
// same fields as the buffer's shared scan position.
struct ScanCursor {
  GraphPos scanPos = 1;
  GraphPos tokenStart = 0;
  bool endOfData = false;
};

// Next token into tok; at the end of the data tok is left unchanged and
// endOfData is set.
void nextToken(GraphBuffer& g, std::string& tok);
// The text between the quote at scanPos and its partner.
void readQuoted(GraphBuffer& g, std::string& text);
// The quoted text argument of a LIPS "TEXT" command just read by nextToken:
// the quote normally follows the one delimiter behind "TEXT"; written right
// behind it, it ended the token and the text is read from that quote.
void readTextArgument(GraphBuffer& g, std::string& text);
// The token that ends at or before p; p moves to just before it.
void previousToken(GraphBuffer& g, GraphPos& p, std::string& tok);
// nextToken and previousToken without the copy, for the hot loops: the token
// as a view of the buffer's bytes (valid while the buffer is unchanged), the
// same positions and flags. At the end of the data nextTokenView gives an
// empty view.
inline std::string_view nextTokenView(GraphBuffer& g);
inline std::string_view nextTokenView(const GraphBuffer& g, ScanCursor& c);
std::string_view previousTokenView(GraphBuffer& g, GraphPos& p);
// readTextArgument with a cursor of its own.
void readTextArgument(const GraphBuffer& g, ScanCursor& c, std::string& text);
// A parenthesised string with p at "("; p moves just past the closing ")".
void readParenString(GraphBuffer& g, GraphPos& p, std::string& text);
// Position after the marker (first non-delimiter behind it), or limit.
GraphPos findMarker(GraphBuffer& g, std::string_view marker, GraphPos limit);

// A section marker found: where its line starts (the marker's first byte)
// and the first non-delimiter behind it. line is 0 when there is none.
struct SectionMarker {
  GraphPos line = 0;
  GraphPos after = 0;
  bool found() const { return line != 0; }
};
// The first section marker (a "%" comment word such as "%EndGraph") that
// starts within from..to: at the start of a line (the data's first byte or
// behind a CR or LF), whole (a delimiter or the data end behind it), and
// outside PostScript strings ("(...)" with escapes and nesting, "<~...~>"),
// read as PostScript from from on. So no text of a label or of a graph can
// act as a marker. When that reading finds none (a string left open before
// the marker), the first marker at a line start counts. from must not lie
// inside a string: a caller starts at the data's start, behind a marker, or
// behind a span whose length it knows.
SectionMarker findSectionMarker(const GraphBuffer& g, std::string_view marker, long from, long to);
// Whether word stands as a whole token within from..to outside PostScript
// strings and comments: a command, never a word of a text.
bool hasCommand(const GraphBuffer& g, std::string_view word, long from, long to);

// Inline: the graph display reads every token of the body on every repaint.
inline std::string_view nextTokenView(const GraphBuffer& g, ScanCursor& c) {
  c.endOfData = false;
  const uint8_t* const bytes = g.data();
  // Bytes 1..last are the block; outside it a byte reads as 0 (neither
  // delimiter nor token character), so the loops stop there.
  const long last = g.lastPos();
  auto at = [bytes, last](long q) -> uint8_t { return q >= 1 && q <= last ? bytes[q] : 0; };
  long p = c.scanPos;
  uint8_t b = at(p);
  while (isDelimiter(b)) {
    if (p > g.dataLength()) break;
    b = at(++p);
  }
  if (p > g.lastPos() || isDelimiter(b)) {
    c.scanPos = storePos(p);
    c.endOfData = true;
    return {};
  }
  c.tokenStart = storePos(p);
  const long start = p;
  if (p >= 1)
    while (p <= last && isTokenChar(bytes[p])) ++p;
  // The byte that ended the token is consumed unexamined.
  c.scanPos = storePos(p + 1);
  if (p == start) return {};
  return {reinterpret_cast<const char*>(bytes) + start, static_cast<size_t>(std::min<long>(p - start, kMaxToken))};
}

inline std::string_view nextTokenView(GraphBuffer& g) {
  ScanCursor c{g.scanPos, g.tokenStart, g.endOfData};
  const std::string_view token = nextTokenView(g, c);
  g.scanPos = c.scanPos;
  g.tokenStart = c.tokenStart;
  g.endOfData = c.endOfData;
  return token;
}

}  // namespace tl
