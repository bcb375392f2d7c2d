// The token scanner over the GraphBuffer (1-based byte positions). Every
// reader of the graph goes through these five operations; they share
// GraphBuffer::scanPos. Reads go through GraphBuffer::at, so no operation
// touches a byte outside the block whatever the data holds. Positions are
// worked in wide locals and stored back as 16-bit values.
#include "graphin/Scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "document/GraphBuffer.h"

namespace tl {

namespace {

// The bytes GraphBuffer::at reads from: at(p) is bytes[p] for 1 <= p <= last
// and 0 (neither delimiter nor token byte) elsewhere.
struct BlockView {
  const uint8_t* bytes;
  long last;
  explicit BlockView(const GraphBuffer& g)
      : bytes(g.data()), last(g.lastPos()) {}
  uint8_t at(long p) const { return p >= 1 && p <= last ? bytes[p] : 0; }
};

bool isEscapeLetter(uint8_t b) { return b == 'b' || b == 'n' || b == 'r' || b == 't'; }

// Appends b unless out already holds kMaxToken characters.
void appendCapped(std::string& out, uint8_t b) {
  if (out.size() < kMaxToken) out.push_back(static_cast<char>(b));
}

}  // namespace

void nextToken(GraphBuffer& g, std::string& tok) {
  const std::string_view t = nextTokenView(g);
  if (!g.endOfData) tok.assign(t);
}

namespace {

void readQuotedAt(const GraphBuffer& g, ScanCursor& c, std::string& text) {
  c.endOfData = false;
  text.clear();
  long p = c.scanPos;
  const uint8_t quote = g.at(p);
  ++p;
  // The first byte after the opening quote is always taken. A text without
  // its closing quote ends at the data end.
  for (;;) {
    if (p > g.dataLength()) {
      c.scanPos = storePos(p);
      c.endOfData = true;
      return;
    }
    appendCapped(text, g.at(p));
    ++p;
    if (g.at(p) == quote && p <= g.dataLength()) break;
  }
  c.scanPos = storePos(p + 1);
}

}  // namespace

void readQuoted(GraphBuffer& g, std::string& text) {
  ScanCursor c{g.scanPos, g.tokenStart, g.endOfData};
  readQuotedAt(g, c, text);
  g.scanPos = c.scanPos;
  g.endOfData = c.endOfData;
}

std::string_view previousTokenView(GraphBuffer& g, GraphPos& pos) {
  g.endOfData = false;
  long p = pos;
  const BlockView block(g);
  while (p >= 1 && isDelimiter(block.at(p))) --p;
  const long last = p;
  while (p >= 1 && isTokenOrQuote(block.at(p))) --p;
  pos = storePos(p);
  if (last == p) return {};
  // The token is p+1..last; of a longer one its first kMaxToken characters.
  return {reinterpret_cast<const char*>(block.bytes) + p + 1, static_cast<size_t>(std::min<long>(last - p, kMaxToken))};
}

void previousToken(GraphBuffer& g, GraphPos& pos, std::string& tok) { tok.assign(previousTokenView(g, pos)); }

void readParenString(GraphBuffer& g, GraphPos& pos, std::string& text) {
  text.clear();
  long p = pos;
  int depth = 1;
  // Nothing behind the data end is read: an unclosed string ends there.
  while (depth != 0) {
    ++p;
    if (p > g.dataLength()) break;
    uint8_t ch = g.at(p);
    if (ch == '\\') {
      ++p;
      if (p > g.dataLength()) break;
      ch = g.at(p);
      if (!isEscapeLetter(ch)) appendCapped(text, ch);
    } else if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      --depth;
    } else {
      appendCapped(text, ch);
    }
  }
  pos = storePos(p + 1);
}

GraphPos findMarker(GraphBuffer& g, std::string_view marker, GraphPos limit) {
  const GraphPos entry = g.scanPos;
  if (marker.empty()) return limit;
  const uint8_t first = static_cast<uint8_t>(marker.front());
  const long lim = limit;
  long p = entry;
  std::string tok;
  tok.reserve(kMaxToken);
  bool found = false;
  // The entry byte is never a candidate; after a token that did not match,
  // the byte at the scan position is tested itself, so a marker right after
  // a one-byte line end is not skipped.
  ++p;
  // Bytes at() reads from the block; the search for the first character runs
  // through them with memchr (outside them at() gives 0).
  const long blockLast = g.lastPos();
  auto nextCandidate = [&](long from) -> long {
    if (first == 0) {
      while (from <= lim && g.at(from) != first) ++from;
      return from;
    }
    const long end = std::min(lim, blockLast);
    from = std::max(from, 1L);
    if (from > end) return lim + 1;
    const void* hit = std::memchr(g.data() + from, first, static_cast<size_t>(end - from + 1));
    return hit ? static_cast<long>(static_cast<const uint8_t*>(hit) - g.data()) : lim + 1;
  };
  for (;;) {
    p = nextCandidate(p);
    if (p > lim) break;
    g.scanPos = storePos(p);
    nextToken(g, tok);
    if (g.endOfData) break;
    p = g.scanPos;
    // The length check keeps a longer token whose first characters match
    // from counting.
    const long length = p - 1 - static_cast<long>(g.tokenStart);
    if (tok == marker && length == static_cast<long>(marker.size())) {
      found = true;
      break;
    }
  }
  GraphPos result = limit;
  if (found && p <= lim) {
    while (p <= g.lastPos() && isDelimiter(g.at(p))) ++p;
    result = storePos(p);
  }
  g.scanPos = entry;
  return result;
}

void readTextArgument(const GraphBuffer& g, ScanCursor& c, std::string& text) {
  if (isQuoteChar(g.at(c.scanPos - 1))) --c.scanPos;
  readQuotedAt(g, c, text);
}

void readTextArgument(GraphBuffer& g, std::string& text) {
  ScanCursor c{g.scanPos, g.tokenStart, g.endOfData};
  readTextArgument(g, c, text);
  g.scanPos = c.scanPos;
  g.endOfData = c.endOfData;
}

}  // namespace tl
