// The body reader's pieces off the hot path: operands read
// backwards from their operator, and the two kinds of text (PostScript
// strings, LIPS quoted texts).
#include "document/BodyReader.h"

#include "document/StringEscape.h"

namespace tl::bodyread {

namespace {

// The token that ends at or before p, read backwards over token and quote
// characters; p moves to just before it. Empty when p stands on a byte of
// neither class.
std::string_view tokenBefore(const Block& b, long& p) {
  while (p >= 1 && isDelimiter(b.at(p))) --p;
  const long end = p;
  while (p >= 1 && isTokenOrQuote(b.at(p))) --p;
  if (end == p) return {};
  return {reinterpret_cast<const char*>(b.bytes) + p + 1, static_cast<size_t>(std::min<long>(end - p, kMaxToken))};
}

}  // namespace

bool recentOne(const uint8_t* bytes, const TokenRange& w, const TokenRange& op, std::string_view& operand) {
  if (!isDelimiterOrQuote(bytes[op.end])) return false;
  if (w.end <= w.start || w.end >= op.start) return false;
  for (long q = w.end; q < op.start; ++q)
    if (!isDelimiter(bytes[q])) return false;
  if (w.start > 1 && isTokenOrQuote(bytes[w.start - 1])) return false;
  operand = viewOf(bytes, w);
  return true;
}

void operandsBackwards(const Block& b, long opEnd, int count, std::string_view* operands) {
  long p = opEnd;
  tokenBefore(b, p);  // the operator itself
  for (int i = 0; i < count; ++i) operands[i] = tokenBefore(b, p);
}

long readParenText(const Block& b, long p, TextBuffer& text) {
  int depth = 1;
  // Nothing behind the data end is read: an unclosed string ends there.
  while (depth != 0) {
    ++p;
    if (p > b.dataLength) break;
    const uint8_t ch = b.at(p);
    if (ch == '\\') {
      ++p;
      if (p > b.dataLength) break;
      const int escaped = readStringEscape([&b](long q) { return b.at(q); }, p, b.dataLength);
      if (escaped >= 0) text.append(static_cast<uint8_t>(escaped));
    } else if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      --depth;
    } else {
      text.append(ch);
    }
  }
  return p + 1;
}

QuotedText readQuotedText(const Block& b, long p) {
  const uint8_t quote = b.at(p);
  ++p;
  const long from = p;
  auto text = [&b, from](long end) {
    return std::string_view(reinterpret_cast<const char*>(b.bytes) + from,
                            static_cast<size_t>(std::min<long>(end - from, kMaxToken)));
  };
  // A text without its closing quote ends at the data end.
  for (;;) {
    if (p > b.dataLength) return {text(p), p, true};
    ++p;
    if (b.at(p) == quote && p <= b.dataLength) break;
  }
  return {text(p), p + 1, false};
}

}  // namespace tl::bodyread
