// The reference reading of a graph body for the differential tests: the
// interpreter the screen used before it had the one body reader. It steps one
// command at a time over a copy of the buffer with the buffer's own shared
// scan position, reads every token through the general scanner and every
// PostScript operand backwards from its operator, and parses numbers on its
// own; it keeps the rules of BodyReader.h by that other road. Events go to
// any body handler.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/GraphBuffer.h"
#include "graphin/Scanner.h"

namespace tl::reference {

// An optional sign and decimal digits whose value fits 16 bits, or nothing.
std::optional<int16_t> postScriptNumber(std::string_view t);
// An optional sign and decimal digits, the value taken modulo 65536 as a
// signed 16-bit number; anything else is 0.
int16_t lipsNumber(std::string_view t);
// Past the rest of a comment's line at the scan position.
void skipCommentLine(GraphBuffer& g);
// The operands of the operator just read (count of them, nearest first).
void readOperandsBackwards(GraphBuffer& g, int count, std::string_view* operands);

// One LIPS command; false when it ends the body.
template <class H>
bool lipsStep(GraphBuffer& g, std::string_view command, bool opening, std::string& text, H& h) {
  auto operand = [&g](std::string_view& t) {
    t = nextTokenView(g);
    return !g.endOfData;
  };
  std::string_view x, y;
  if (command == "EXIT") return false;
  if (command == "PAGE") return opening && g.kind() == GraphKind::MarksmithLips;
  if (command == "MAP" || command == "DAP") {
    if (!operand(x) || !operand(y)) return false;
    if (command == "MAP")
      h.move(lipsNumber(x), lipsNumber(y));
    else
      h.line(lipsNumber(x), lipsNumber(y));
  } else if (command == "SPD") {
    if (!operand(x)) return false;
    h.lineWidth(lipsNumber(x));
  } else if (command == "FONT") {
    if (!operand(x)) return false;
    if (x == "3") h.textSize(12);
  } else if (command == "TEXT") {
    text.clear();
    readTextArgument(g, text);
    h.text(text);
    if (g.endOfData) return false;
  }
  return true;
}

// One PostScript token; false when it ends the body.
template <class H>
bool postScriptStep(GraphBuffer& g, std::string_view token, std::string& text, H& h) {
  if (token.empty()) return true;
  if (token[0] == '%') {
    skipCommentLine(g);
  } else if (token[0] == '(') {
    GraphPos p = g.tokenStart;
    readParenString(g, p, text);
    h.text(text);
    g.scanPos = p;
  } else if (token == "m" || token == "moveto" || token == "l" || token == "lineto") {
    std::string_view yx[2];
    readOperandsBackwards(g, 2, yx);
    const std::optional<int16_t> x = postScriptNumber(yx[1]), y = postScriptNumber(yx[0]);
    if (token[0] == 'l')
      h.line(x.value_or(0), y.value_or(0));
    else if (x && y)
      h.move(*x, *y);
  } else if (token == "setlinewidth") {
    std::string_view w;
    readOperandsBackwards(g, 1, &w);
    h.lineWidth(postScriptNumber(w));
  } else if (token == "showpage") {
    return false;
  }
  return true;
}

template <class H>
void readBody(const GraphBuffer& original, H& h) {
  GraphBuffer g = original;
  g.scanPos = g.bodyStart();
  g.endOfData = false;
  std::string text;
  bool opening = true;
  if (g.dataLength() != 0 && g.kind() != GraphKind::None) {
    for (;;) {
      if (g.kind() == GraphKind::PostScript && g.scanPos > g.graphEnd()) break;
      const std::string_view command = nextTokenView(g);
      if (g.endOfData) break;
      const bool first = opening;
      opening = false;
      if (g.kind() == GraphKind::PostScript) {
        if (first) h.textSize(13);
        if (!postScriptStep(g, command, text, h)) break;
      } else if (!lipsStep(g, command, first, text, h)) {
        break;
      }
    }
  }
  h.end();
}

}  // namespace tl::reference
