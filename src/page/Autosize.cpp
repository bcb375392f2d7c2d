// Autosize: the copyblock fitted around everything drawn, the graph's lines
// and texts (a figure's ink box) and the labels, measured in page mils (graph frame, y up) at
// zoom 1 whatever the present zoom. A text counts from a quarter of its
// point size below its baseline (the descenders of "(s)" in "Time (s)": in
// the printer's fonts they reach about a fifth of the size down) to half
// its measured height above its top.
#include "page/Autosize.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "document/BodyReader.h"
#include "document/Num16.h"
#include "labels/LabelDraw.h"
#include "session/Session.h"
#include "view/GraphDisplay.h"
#include "view/Picture.h"

namespace tl {

namespace {

// The graph's own texts print in font0, 13 points.
constexpr int16_t kGraphTextPoints = 13;

// What a text of the size reaches below its baseline, in mils: a quarter
// of its point size.
int16_t descent(int16_t points) { return round16(points * 1000.0 / 72.0 / 4.0); }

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

// The graph's points and texts as the body reader hands them: each text
// counts from the last point moved or drawn to, at the body's text size.
class MeasuringHandler {
 public:
  MeasuringHandler(Graph& gfx, const View& view, Extent& box) : gfx_(gfx), view_(view), box_(box) {}
  void move(int16_t x, int16_t y) { point(x, y); }
  void line(int16_t x, int16_t y) { point(x, y); }
  void lineWidth(std::optional<int16_t>) {}
  void textSize(int16_t points) { setTextSize(gfx_, view_.map, points, view_.labelScreenFont, kHorizDir); }
  void text(std::string_view text) {
    const double ppmX = view_.map.pixelsPerMilX, ppmY = view_.map.pixelsPerMilY;
    if (ppmX == 0 || ppmY == 0) return;
    const int16_t width = round16(gfx_.textWidth(text) / ppmX);
    const int16_t height = round16(gfx_.textHeight(text) / ppmY);
    box_.extend(curX_ - 50, curY_ - descent(kGraphTextPoints));
    box_.extend(curX_ + width, curY_ + 50 + height + div16(height, 2));
  }
  void end() {}

 private:
  void point(int16_t x, int16_t y) {
    curX_ = x;
    curY_ = y;
    box_.extend(x, y);
  }
  Graph& gfx_;
  const View& view_;
  Extent& box_;
  int16_t curX_ = 0, curY_ = 0;
};

// A figure counts by where it puts ink (its box when that is not known),
// in frame mils as its placement scales it.
void measureFigure(const Figure& f, Extent& box) {
  const bool inkKnown = f.ink.width() > 0 && f.ink.height() > 0;
  const PointBox& b = inkKnown ? f.ink : f.box;
  const double s = f.scale * kMilsPerPoint;
  box.extend(static_cast<long long>(std::floor(f.frameX + (b.left - f.box.left) * s)),
             static_cast<long long>(std::floor(f.frameY + (b.bottom - f.box.bottom) * s)));
  box.extend(static_cast<long long>(std::ceil(f.frameX + (b.right - f.box.left) * s)),
             static_cast<long long>(std::ceil(f.frameY + (b.top - f.box.bottom) * s)));
}

void measureGraph(Session& s, const View& view, Extent& box) {
  const GraphBuffer& g = s.doc.graph;
  if (g.kind() == GraphKind::Figure) {
    if (g.loaded()) measureFigure(s.doc.figure, box);
    return;
  }
  // Only PostScript bodies are measured; LIPS graphs count by their labels.
  if (s.state.inputName.empty() || g.lastPos() == 0 || g.kind() != GraphKind::PostScript) return;
  MeasuringHandler measure(s.gfx, view, box);
  readBody(g, measure);
}

void measureLabels(Session& s, const View& view, Extent& box) {
  const double ppmX = view.map.pixelsPerMilX, ppmY = view.map.pixelsPerMilY;
  if (ppmX == 0 || ppmY == 0) return;
  for (const Label* l = s.doc.labels.head; l; l = l->next) {
    setLabelStyle(s.gfx, view, *l);
    const int textW = s.gfx.textWidth(l->text);
    const int textH = s.gfx.textHeight(l->text);
    // 6360, not 6370: labels count 10 mils lower than the screen mapping puts them.
    const int16_t xm = wrap16(round16(l->x / ppmX) - 1000);
    const int16_t ym = wrap16(6360 - round16(l->y / ppmY));
    const int16_t w = round16(textW / ppmX);
    const int16_t h = round16(textH / ppmY);
    if (l->direction == 0) {
      box.extend(xm - 50, ym - descent(l->pointSize));
      box.extend(xm + w, ym + 50 + h + div16(h, 2));
    } else {
      // Turned a quarter to the left, reading upwards: the letters stand to
      // the left of the reference point, the descenders reach to its right.
      box.extend(xm - h - 25, ym);
      box.extend(xm + descent(l->pointSize), ym + 50 + w + div16(h, 2));
    }
  }
}

}  // namespace

void autosizeCopyblock(Session& s) {
  Extent box;
  // Texts are measured at zoom 1, as the zoom-1 factors convert them, so the
  // result does not depend on the zoom of the moment.
  View atOne = viewOf(s);
  atOne.map.zoom = 1;
  measureGraph(s, atOne, box);
  measureLabels(s, atOne, box);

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
  setEditorTextStyle(s);
}

}  // namespace tl
