// The one reader of a graph body. It reads from the body's start with a
// cursor of its own over a buffer it never changes, and hands the body's
// path events to a handler: the screen's graph display, autosize's
// measuring pass and the LIPS translation of the writer all read through it,
// so the screen, the copyblock and the printout agree on every body.
//
// Events come in the body's own units: LIPS units (300 to the inch, y down)
// for a LIPS body, page mils (graph frame, y up) for a PostScript body.
//
// LIPS: "MAP x,y" moves, "DAP x,y" draws, "SPD n" sets the line width,
// "FONT 3" selects the text font (12 points), "TEXT 'text'" writes a text
// at the current point. "EXIT" ends the body, and so does "PAGE", except the
// "PAGE" a MARKSMITH body opens with (it parts the labels in front from the
// graph); without either the body runs to the data end. A number is an optional sign and decimal digits keeping its low
// 16 bits; anything else reads 0. A command cut off by the data end does
// nothing and ends the body; a text cut off is still written, then ends it.
//
// PostScript: "x y m" or "moveto" moves (only when both operands are
// numbers), "x y l" or "lineto" draws (0 for an operand that is not),
// "w setlinewidth", a "(string)" writes its text (escapes taken, nested
// parentheses dropped), "%" comments run to the line end, "showpage" ends
// the body, and no token is read past the graph's end. An operand is a
// number when it is an optional sign and digits whose value fits 16 bits;
// the operands are the tokens in front of the operator as read backwards
// from it. The body's text size is set on its first token (13 points).
//
// Texts are at most 80 characters. The reader relies on the spare delimiters
// the graph buffer keeps behind its data.
#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/ByteClass.h"
#include "document/GraphBuffer.h"
#include "document/Num16.h"
#include "document/Numbers.h"

namespace tl {

// What a body handler receives: points in the body's units, the width
// operand (LIPS "SPD n": n; PostScript "w setlinewidth": w, or nothing when
// w is not a number), a text at the current point (valid during the call),
// the body's text font at a size in points, and end() once when the
// reading stops.
template <class H>
concept BodyHandler = requires(H& h, int16_t v, std::optional<int16_t> w, std::string_view text) {
  h.move(v, v);
  h.line(v, v);
  h.lineWidth(w);
  h.text(text);
  h.textSize(v);
  h.end();
};

constexpr int16_t kLipsTextPoints = 12;
constexpr int16_t kPostScriptTextPoints = 13;

namespace bodyread {

// The bytes a reading runs over: bytes[1..last], the data 1..dataLength
// ending before last, and bytes[last] a delimiter, so that no run of token
// characters passes the block's end. Position 0 reads as 0.
struct Block {
  const uint8_t* bytes = nullptr;
  long last = 0;
  long dataLength = 0;
  uint8_t at(long p) const { return p >= 1 && p <= last ? bytes[p] : 0; }
};

// The block of a loaded buffer: it ends in its spare delimiters, which the
// buffer keeps behind its data.
inline Block blockOf(const GraphBuffer& g) { return {g.data(), g.lastPos(), g.dataLength()}; }

// A token read: from start to the byte that ended it (one past its last
// character). joined: the reading went on right behind the previous token's
// ending byte, and that byte was a delimiter, so only delimiters lie between.
struct TokenRange {
  long start = 0;
  long end = 0;
  bool joined = false;
};

// The reading position over a block.
struct Cursor {
  const uint8_t* bytes;
  long last;
  long dataEnd;  // one past the data
  long p;
  long tokenStart = 0;

  // The next token, or false at the end of the data. Delimiters are passed
  // up to the data end, where one ends the data; the byte that ended the
  // token is consumed unexamined. Position 0 is a byte of neither class: an
  // empty token there, and the reading goes on at 1.
  bool next(std::string_view& token) {
    if (p < 1) [[unlikely]] {
      tokenStart = 0;
      p = 1;
      token = {};
      return true;
    }
    if (p > last) return false;
    const long limit = std::max(p, dataEnd);
    while (isDelimiter(bytes[p])) {
      if (p >= limit) return false;
      ++p;
    }
    tokenStart = p;
    while (isTokenChar(bytes[p])) ++p;
    token = {reinterpret_cast<const char*>(bytes) + tokenStart,
             static_cast<size_t>(std::min<long>(p - tokenStart, kMaxToken))};
    ++p;
    return true;
  }
};

inline std::string_view viewOf(const uint8_t* bytes, const TokenRange& t) {
  return {reinterpret_cast<const char*>(bytes) + t.start, static_cast<size_t>(std::min<long>(t.end - t.start, kMaxToken))};
}

// The operands x and y of the operator op taken from the two tokens read
// before it, where the bytes make that the same as reading backwards from
// the operator: it ends at a delimiter or quote, only delimiters lie between
// the tokens, neither is empty, and no token or quote character stands right
// before x. yx gets y, then x.
inline bool recentPair(const uint8_t* bytes, const TokenRange& x, const TokenRange& y, const TokenRange& op,
                       std::string_view* yx) {
  if (!isDelimiterOrQuote(bytes[op.end])) return false;
  if (y.end <= y.start || y.end >= op.start || x.end <= x.start || x.end >= y.start) return false;
  for (long q = y.end; q < op.start; ++q)
    if (!isDelimiter(bytes[q])) return false;
  for (long q = x.end; q < y.start; ++q)
    if (!isDelimiter(bytes[q])) return false;
  if (x.start > 1 && isTokenOrQuote(bytes[x.start - 1])) return false;
  yx[0] = viewOf(bytes, y);
  yx[1] = viewOf(bytes, x);
  return true;
}

// recentPair's answer where the joins show it at once (the operator and y
// each joined to the token before, so neither operand is empty); false
// means "not shown".
inline bool joinedPair(const uint8_t* bytes, const TokenRange& x, const TokenRange& y, const TokenRange& op,
                       std::string_view* yx) {
  if (!op.joined || !y.joined || !isDelimiterOrQuote(bytes[op.end])) return false;
  if (!x.joined && x.start > 1 && isTokenOrQuote(bytes[x.start - 1])) return false;
  yx[0] = viewOf(bytes, y);
  yx[1] = viewOf(bytes, x);
  return true;
}

// recentPair for the one operand of "setlinewidth".
bool recentOne(const uint8_t* bytes, const TokenRange& w, const TokenRange& op, std::string_view& operand);
// The last `count` operands of the operator ending at opEnd, read backwards
// over token and quote characters: operands[0] is the one nearest it.
void operandsBackwards(const Block& b, long opEnd, int count, std::string_view* operands);

// A text of at most kMaxToken characters gathered byte by byte.
struct TextBuffer {
  char chars[kMaxToken];
  size_t size = 0;
  void append(uint8_t c) {
    if (size < kMaxToken) chars[size++] = static_cast<char>(c);
  }
  std::string_view view() const { return {chars, size}; }
};

// A parenthesised string with p at "(": its text into text; returns the
// position just past the closing ")" (an unclosed string ends at the data end).
long readParenText(const Block& b, long p, TextBuffer& text);

// The text of a LIPS "TEXT" from the quote at p to its partner (the byte at p
// is taken as the quote whatever it is; the byte after it is always text).
struct QuotedText {
  std::string_view text;
  long next;  // the position behind the closing quote
  bool cut;   // the data ended first
};
QuotedText readQuotedText(const Block& b, long p);

// Past the rest of a comment's line from p; ender is the byte that ended the
// comment token (if it ended the line, nothing is left to pass).
inline long skipCommentLine(const Block& b, long p, uint8_t ender) {
  if (ender == '\r' || ender == '\n') return p;
  while (p <= b.dataLength && b.bytes[p] != '\r' && b.bytes[p] != '\n') ++p;
  return p;
}

// The first bytes of the PostScript tokens a rule acts on: comments, strings
// and the operators m, moveto, l, lineto, setlinewidth and showpage.
inline bool startsRule(char first) { return first == '%' || first == '(' || first == 'm' || first == 'l' || first == 's'; }

enum class Step : uint8_t { Next, End };

// "m" or "moveto" (first 'm'), "l" or "lineto" (first 'l') with its operands.
template <class H>
inline void pathStep(char first, const std::string_view* yx, H& h) {
  const std::optional<int16_t> x = int16InRange(yx[1]);
  const std::optional<int16_t> y = int16InRange(yx[0]);
  if (first == 'l')
    h.line(x.value_or(0), y.value_or(0));
  else if (x && y)
    h.move(*x, *y);
}

// The PostScript rule for the token just read (op), whose first byte
// startsRule; before and previous are the two tokens read before it.
template <class H>
Step postScriptRule(const Block& b, Cursor& t, const TokenRange& before, const TokenRange& previous,
                    const TokenRange& op, std::string_view command, H& h) {
  const uint8_t* const bytes = b.bytes;
  const char first = command[0];
  if (first == '%') {
    t.p = skipCommentLine(b, t.p, bytes[op.end]);
  } else if (first == '(') {
    TextBuffer text;
    t.p = readParenText(b, op.start, text);
    h.text(text.view());
  } else if (first != 's' && (command.size() == 1 || command == "moveto" || command == "lineto")) {
    std::string_view yx[2];
    if (!joinedPair(bytes, before, previous, op, yx) && !recentPair(bytes, before, previous, op, yx))
      operandsBackwards(b, op.end, 2, yx);
    pathStep(first, yx, h);
  } else if (command == "setlinewidth") {
    std::string_view width;
    if (!recentOne(bytes, previous, op, width)) operandsBackwards(b, op.end, 1, &width);
    h.lineWidth(int16InRange(width));
  } else if (command == "showpage") {
    return Step::End;
  }
  return Step::Next;
}

template <class H>
void readPostScriptBody(const Block& b, long start, long graphEnd, H& h) {
  const uint8_t* const bytes = b.bytes;
  Cursor t{bytes, b.last, b.dataLength + 1, start};
  TokenRange before, previous;
  bool sized = false;
  while (t.p <= graphEnd) {
    const bool joined = previous.end >= 1 && t.p == previous.end + 1 && isDelimiter(bytes[previous.end]);
    std::string_view command;
    if (!t.next(command)) break;
    const TokenRange op{t.tokenStart, t.p - 1, joined};
    if (!sized) [[unlikely]] {
      sized = true;
      h.textSize(kPostScriptTextPoints);
    }
    if (!command.empty() && startsRule(command[0])) {
      // The bulk of a plot, "m" and "l" with operands as just read, here.
      std::string_view yx[2];
      if (command.size() == 1 && (command[0] == 'm' || command[0] == 'l') &&
          (joinedPair(bytes, before, previous, op, yx) || recentPair(bytes, before, previous, op, yx)))
        pathStep(command[0], yx, h);
      else if (postScriptRule(b, t, before, previous, op, command, h) == Step::End)
        break;
    }
    before = previous;
    previous = op;
  }
  h.end();
}

template <class H>
void readLipsBody(const Block& b, long start, bool marksmith, H& h) {
  Cursor t{b.bytes, b.last, b.dataLength + 1, start};
  bool opening = true;
  std::string_view command, x, y;
  while (t.next(command)) {
    const bool first = opening;
    opening = false;
    if (command.size() == 3) {
      if (command == "MAP" || command == "DAP") {
        if (!t.next(x) || !t.next(y)) break;
        if (command[0] == 'M')
          h.move(int16Wrapped(x), int16Wrapped(y));
        else
          h.line(int16Wrapped(x), int16Wrapped(y));
      } else if (command == "SPD") {
        if (!t.next(x)) break;
        h.lineWidth(int16Wrapped(x));
      }
    } else if (command.size() == 4) {
      if (command == "EXIT") break;
      if (command == "PAGE") {
        if (first && marksmith) continue;
        break;
      }
      if (command == "FONT") {
        if (!t.next(x)) break;
        if (x == "3") h.textSize(kLipsTextPoints);
      } else if (command == "TEXT") {
        // The quote normally follows the one delimiter behind "TEXT"; written
        // right behind it, it ended the command and the text starts there.
        const long quoteAt = isQuoteChar(b.at(t.p - 1)) ? t.p - 1 : t.p;
        const QuotedText q = readQuotedText(b, quoteAt);
        h.text(q.text);
        if (q.cut) break;
        t.p = q.next;
      }
    }
  }
  h.end();
}

}  // namespace bodyread

// Reads the graph's body from bodyStart, handing its events to h; end() comes
// last, once.
template <BodyHandler H>
void readBody(const GraphBuffer& g, H& h) {
  if (g.dataLength() == 0 || g.kind() == GraphKind::None || g.kind() == GraphKind::Figure) {
    h.end();
    return;
  }
  const bodyread::Block block = bodyread::blockOf(g);
  if (g.kind() == GraphKind::PostScript)
    bodyread::readPostScriptBody(block, g.bodyStart(), g.graphEnd(), h);
  else
    bodyread::readLipsBody(block, g.bodyStart(), g.kind() == GraphKind::MarksmithLips, h);
}

}  // namespace tl
