// Autosize: the copyblock fitted around everything drawn, the graph's lines
// and texts and the labels, measured in page mils (graph frame, y up) at
// zoom 1 whatever the present zoom.
#include "page/Autosize.h"

#include <string>
#include <string_view>

#include "graphin/Scanner.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "document/Num16.h"
#include "shell/Session.h"
#include "view/GraphDisplay.h"

namespace tl {

namespace {

// The extent of everything drawn, in mils. Starts empty: no point seen.
struct Extent {
  int16_t minX = 32000, minY = 32000, maxX = -32000, maxY = -32000;
  bool pointSeen = false;

  void extend(long long x, long long y) {
    const int16_t px = wrap16(x), py = wrap16(y);
    if (px < minX) minX = px;
    if (px > maxX) maxX = px;
    if (py < minY) minY = py;
    if (py > maxY) maxY = py;
    pointSeen = true;
  }
};

// The reusable strings of one autosize pass (no allocation per token).
// Tokens are views of the graph's bytes, which measuring does not change.
struct ExtentScratch {
  std::string text;
  std::string_view xTok, yTok;
};

// Skips the rest of a comment's line. With LF-only or CR-only line ends the
// byte that ended the comment token may already be the line end: then
// nothing more is skipped, or the next line's points would be lost.
void skipCommentLine(GraphBuffer& g) {
  const uint8_t ended = g.at(static_cast<long>(g.scanPos) - 1);
  if (ended == '\r' || ended == '\n') return;
  while (g.scanPos <= g.dataLength && g.at(g.scanPos) != '\r' && g.at(g.scanPos) != '\n') ++g.scanPos;
}

// The operands x and y in front of the operator just read.
void readOperands(GraphBuffer& g, ExtentScratch& w) {
  uint16_t p = static_cast<uint16_t>(g.scanPos - 1);
  previousTokenView(g, p);
  w.yTok = previousTokenView(g, p);
  w.xTok = previousTokenView(g, p);
}

void graphExtentStep(Session& s, Extent& box, ExtentScratch& w, int16_t& curX, int16_t& curY) {
  GraphBuffer& g = s.doc.graph;
  const std::string_view tok = nextTokenView(g);
  // The end of the data ends the step: acting on the previous token again
  // could only repeat a point already counted.
  if (g.endOfData || tok.empty()) return;
  const double ppmX = s.map.pixelsPerMilX, ppmY = s.map.pixelsPerMilY;

  if (tok[0] == '%') {
    skipCommentLine(g);
  } else if (tok[0] == '(') {
    uint16_t p = g.tokenStart;
    readParenString(g, p, w.text);
    refreshTextSize(s, 13);
    if (ppmX != 0 && ppmY != 0) {
      const int16_t width = round16(s.gfx.textWidth(w.text) / ppmX);
      const int16_t height = round16(s.gfx.textHeight(w.text) / ppmY);
      box.extend(curX - 50, curY);
      box.extend(curX + width, curY + 50 + height + div16(height, 2));
    }
    g.scanPos = p;
  } else if (tok == "m" || tok == "moveto") {
    readOperands(g, w);
    int16_t x = 0, y = 0;
    int fail = 0;
    if (!parseInt16(w.yTok, y, fail) || !parseInt16(w.xTok, x, fail)) return;
    curX = x;
    curY = y;
    box.extend(x, y);
  } else if (tok == "l" || tok == "lineto") {
    readOperands(g, w);
    int16_t x = 0, y = 0;
    int fail = 0;
    if (!parseInt16(w.yTok, y, fail)) y = 0;
    if (!parseInt16(w.xTok, x, fail)) x = 0;
    curX = x;
    curY = y;
    box.extend(x, y);
  } else if (tok == "showpage") {
    g.endOfData = true;
  }
}

void measureGraph(Session& s, Extent& box) {
  GraphBuffer& g = s.doc.graph;
  // Only PostScript bodies are measured; LIPS graphs count by their labels.
  if (s.state.inputName.empty() || g.bufferSize == 0 || g.kind != GraphKind::PostScript) return;
  g.scanPos = g.bodyStart;
  g.endOfData = false;
  if (g.dataLength == 0) return;
  ExtentScratch w;
  int16_t curX = 0, curY = 0;
  do {
    graphExtentStep(s, box, w, curX, curY);
    if (g.scanPos > g.graphEnd) g.endOfData = true;
  } while (!g.endOfData);
}

void measureLabels(Session& s, Extent& box) {
  const double ppmX = s.map.pixelsPerMilX, ppmY = s.map.pixelsPerMilY;
  if (ppmX == 0 || ppmY == 0) return;
  for (const Label* l = s.doc.labels.head; l; l = l->next) {
    setLabelTextStyle(s, *l);
    const int textW = s.gfx.textWidth(l->text);
    const int textH = s.gfx.textHeight(l->text);
    // 6360, not 6370: labels count 10 mils lower than the screen mapping puts them.
    const int16_t xm = wrap16(round16(l->x / ppmX) - 1000);
    const int16_t ym = wrap16(6360 - round16(l->y / ppmY));
    const int16_t w = round16(textW / ppmX);
    const int16_t h = round16(textH / ppmY);
    if (l->direction == 0) {
      box.extend(xm - 50, ym);
      box.extend(xm + w, ym + 50 + h + div16(h, 2));
    } else {
      box.extend(xm, ym);
      box.extend(xm + h + 25, ym + 50 + w + div16(h, 2));
    }
  }
}

}  // namespace

void autosizeCopyblock(Session& s) {
  Extent box;
  // Texts are measured at zoom 1, as the zoom-1 factors convert them, so the
  // result does not depend on the zoom of the moment.
  const int16_t zoom = s.map.zoom;
  const int16_t pointSize = s.editor.scratchLabel.pointSize;
  s.map.zoom = 1;
  measureGraph(s, box);
  measureLabels(s, box);
  s.map.zoom = zoom;

  const int16_t w = wrap16(box.maxX - box.minX);
  const int16_t h = wrap16(box.maxY - box.minY);
  // Nothing drawn, or everything on one line: the copyblock stays.
  if (box.pointSeen && w != 0 && h != 0) {
    Copyblock& cb = s.doc.copyblock;
    cb.left = box.minX;
    cb.bottom = box.minY;
    cb.right = box.maxX;
    cb.top = box.maxY;
    cb.width = w;
    cb.height = h;
  }
  if (Label* sel = s.editor.selectedLabel) {
    reloadScratch(s.editor);
    setLabelTextStyle(s, *sel);
  } else {
    // Text sizes back to the zoom of the moment.
    applyTextSize(s, pointSize);
  }
}

}  // namespace tl
