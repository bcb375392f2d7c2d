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
#include "document/StringEscape.h"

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
    const uint8_t ch = g.at(p);
    if (ch == '\\') {
      ++p;
      if (p > g.dataLength()) break;
      const int escaped = readStringEscape([&g](long q) { return g.at(q); }, p, g.dataLength());
      if (escaped >= 0) appendCapped(text, static_cast<uint8_t>(escaped));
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

namespace {

bool isLineEnd(uint8_t b) { return b == '\r' || b == '\n'; }

// Past a PostScript string whose "(" is at p: the position behind its
// closing ")", or to + 1 when it is still open at to.
long skipString(const GraphBuffer& g, long p, long to) {
  int depth = 1;
  for (++p; p <= to; ++p) {
    const uint8_t c = g.at(p);
    if (c == '\\') {
      ++p;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return p + 1;
    }
  }
  return to + 1;
}

// Past an ASCII85 string whose "<~" is at p (its bytes may hold "(" and "%").
long skipBase85(const GraphBuffer& g, long p, long to) {
  for (p += 2; p < to; ++p)
    if (g.at(p) == '~' && g.at(p + 1) == '>') return p + 2;
  return to + 1;
}

long skipLine(const GraphBuffer& g, long p, long to) {
  while (p <= to && !isLineEnd(g.at(p))) ++p;
  return p;
}

bool lineStart(const GraphBuffer& g, long p) { return p == 1 || isLineEnd(g.at(p - 1)); }

// The marker whole at p: its bytes, then a delimiter or the data end.
bool markerAt(const GraphBuffer& g, std::string_view marker, long p) {
  const std::string_view data = g.dataView();
  if (p < 1 || data.compare(static_cast<size_t>(p - 1), marker.size(), marker) != 0) return false;
  const long behind = p + static_cast<long>(marker.size());
  return behind > g.dataLength() || isDelimiter(g.at(behind));
}

// The next byte at or behind p (up to to) that starts a string, a comment
// or an ASCII85 string. The bulk of a body holds none: memchr runs over it,
// and each byte's next place is kept until the reading passes it.
class NextStop {
 public:
  NextStop(const GraphBuffer& g, long to) : bytes_(g.data()), to_(to) {}
  long from(long p) {
    long nearest = to_ + 1;
    for (size_t i = 0; i < kStops.size(); ++i) {
      if (next_[i] < p) next_[i] = find(kStops[i], p);
      nearest = std::min(nearest, next_[i]);
    }
    return nearest;
  }

 private:
  static constexpr std::array<uint8_t, 3> kStops = {'(', '%', '<'};
  long find(uint8_t b, long p) const {
    if (p > to_) return to_ + 1;
    const void* hit = std::memchr(bytes_ + p, b, static_cast<size_t>(to_ - p + 1));
    return hit ? static_cast<long>(static_cast<const uint8_t*>(hit) - bytes_) : to_ + 1;
  }
  const uint8_t* bytes_;
  long to_;
  std::array<long, 3> next_ = {-1, -1, -1};
};

SectionMarker markerFoundAt(const GraphBuffer& g, std::string_view marker, long p) {
  long q = p + static_cast<long>(marker.size());
  while (q <= g.lastPos() && isDelimiter(g.at(q))) ++q;
  return {storePos(p), storePos(q)};
}

}  // namespace

SectionMarker findSectionMarker(const GraphBuffer& g, std::string_view marker, long from, long to) {
  from = std::max(from, 1L);
  to = std::min<long>(to, g.dataLength());
  if (marker.empty() || from > to) return {};
  const uint8_t first = static_cast<uint8_t>(marker.front());
  // Read as PostScript: strings and comments are passed whole.
  NextStop stops(g, to);
  for (long p = stops.from(from); p <= to; p = stops.from(p)) {
    const uint8_t b = g.at(p);
    if (b == '(') {
      p = skipString(g, p, to);
    } else if (b == '<' && g.at(p + 1) == '~') {
      p = skipBase85(g, p, to);
    } else if (b == '%') {
      if (b == first && lineStart(g, p) && markerAt(g, marker, p)) return markerFoundAt(g, marker, p);
      p = skipLine(g, p, to);
    } else {
      ++p;
    }
  }
  // A string left open hid every line after it: the first marker at a line start.
  const std::string_view data = g.dataView();
  for (size_t i = data.find(marker, static_cast<size_t>(from - 1)); i != std::string_view::npos; i = data.find(marker, i + 1)) {
    const long p = static_cast<long>(i) + 1;
    if (p > to) break;
    if (lineStart(g, p) && markerAt(g, marker, p)) return markerFoundAt(g, marker, p);
  }
  return {};
}

bool hasCommand(const GraphBuffer& g, std::string_view word, long from, long to) {
  to = std::min<long>(to, g.dataLength());
  for (long p = std::max(from, 1L); p <= to;) {
    const uint8_t b = g.at(p);
    if (b == '(') {
      p = skipString(g, p, to);
    } else if (b == '<' && g.at(p + 1) == '~') {
      p = skipBase85(g, p, to);
    } else if (b == '%') {
      p = skipLine(g, p, to);
    } else if (isTokenChar(b)) {
      // A token ends at a delimiter and at the bytes that begin a string or a comment.
      const long start = p;
      while (p <= to && isTokenChar(g.at(p)) && g.at(p) != '(' && g.at(p) != '%') ++p;
      const std::string_view token(reinterpret_cast<const char*>(g.data()) + start, static_cast<size_t>(p - start));
      if (token == word) return true;
    } else {
      ++p;
    }
  }
  return false;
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
