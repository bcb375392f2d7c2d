// The renderer: a document drawn through a view. Nothing here changes the
// document, the view or the editor; only the graphics kernel's state moves
// (colour, write mode, line and text style, current position).
#include "view/Picture.h"

#include <algorithm>

#include "document/Document.h"
#include "document/Label.h"
#include "document/Num16.h"
#include "view/FigurePicture.h"

namespace tl {

namespace {

constexpr int kWhite = 15;
constexpr int kYellow = 14;
constexpr int kErase = 0;

// A label's unzoomed y counts the graph area's top 7 pixels; the zoom
// stretches the picture below them and leaves them where they are, as
// milsToScreen does for the graph, so the label keeps its place on the graph
// at every zoom.
using frame::kTopPixels;

// Unzoomed offset of the label from the viewpoint, before the zoom (y below
// the graph area's top pixels).
void labelOffset(const ScreenMap& m, const Label& label, int16_t& sx0, int16_t& sy0) {
  sx0 = wrap16(static_cast<long long>(label.x) - m.viewX + m.centreX);
  sy0 = wrap16(static_cast<long long>(label.y) - kTopPixels - m.viewY + m.centreY);
}

int16_t zoomed(const ScreenMap& m, long long v) { return wrap16(static_cast<long long>(wrap16(v)) * m.zoom); }
int16_t zoomedY(const ScreenMap& m, long long v) { return wrap16(zoomed(m, v) + kTopPixels); }

}  // namespace

TextMultipliers setLabelStyle(Graph& gfx, const View& view, const Label& label) {
  return setTextSize(gfx, view.map, label.pointSize, view.labelScreenFont, label.direction, label.charSize);
}

void labelScreenPos(const ScreenMap& map, const Label& label, int16_t& sx, int16_t& sy) {
  int16_t sx0 = 0, sy0 = 0;
  labelOffset(map, label, sx0, sy0);
  sx = zoomed(map, sx0);
  sy = zoomedY(map, sy0);
}

TextMultipliers paintLabelText(Graph& gfx, const View& view, const Label& label, int colour) {
  gfx.setColor(colour);
  const TextMultipliers m = setLabelStyle(gfx, view, label);
  int16_t sx = 0, sy = 0;
  labelScreenPos(view.map, label, sx, sy);
  gfx.outTextXY(sx, sy, label.text);
  return m;
}

namespace {

// The box's corners as the rectangle is drawn: (x1, y1) the far corner from
// the reference point, (x2, y2) the near one. The text style must be the
// label's.
struct BoxCorners {
  int16_t x1, y1, x2, y2;
};

BoxCorners boxCorners(const Graph& gfx, const View& view, const Label& label) {
  const int w = gfx.textWidth(label.text);
  const int h = gfx.textHeight(label.text);
  int16_t sx0 = 0, sy0 = 0;
  labelOffset(view.map, label, sx0, sy0);
  // Horizontal text runs right from the point with its baseline on it: the
  // box reaches a (zoomed) pixel before it and after it, h above and two
  // below the baseline. Upright text is the same turned a quarter
  // counter-clockwise: it runs up from the point and stands to its left.
  const ScreenMap& m = view.map;
  if (label.direction == 0)
    return BoxCorners{wrap16(zoomed(m, sx0 + 1) + w), wrap16(zoomedY(m, sy0 + 2) - h), zoomed(m, sx0 - 1),
                      zoomedY(m, sy0 + 2)};
  return BoxCorners{wrap16(zoomed(m, sx0 + 2) - h), wrap16(zoomedY(m, sy0 - 1) - w), zoomed(m, sx0 + 2),
                    zoomedY(m, sy0 + 1)};
}

}  // namespace

std::optional<ScreenBox> labelBox(Graph& gfx, const View& view, const Label& label) {
  setLabelStyle(gfx, view, label);
  if (label.direction != 0 && label.direction != 1) return std::nullopt;
  const BoxCorners c = boxCorners(gfx, view, label);
  return ScreenBox{std::min<int>(c.x1, c.x2), std::min<int>(c.y1, c.y2), std::max<int>(c.x1, c.x2),
                   std::max<int>(c.y1, c.y2)};
}

TextMultipliers paintSelectionBox(Graph& gfx, const View& view, const Label& label, int colour, WriteMode mode) {
  gfx.setColor(colour);
  const TextMultipliers m = setLabelStyle(gfx, view, label);
  if (label.direction != 0 && label.direction != 1) return m;
  const LineSettings saved = gfx.lineSettings();
  gfx.setLineStyle(0, 0, kNormalWidth);
  gfx.setWriteMode(mode);
  const BoxCorners c = boxCorners(gfx, view, label);
  gfx.rectangle(c.x1, c.y1, c.x2, c.y2);
  gfx.setWriteMode(WriteMode::Copy);
  gfx.setLineStyle(saved.style, saved.pattern, saved.thickness);
  return m;
}

TextMultipliers paintSelected(Graph& gfx, const View& view, const Label& label) {
  if (view.colourDisplay) return paintLabelText(gfx, view, label, kYellow);
  paintLabelText(gfx, view, label, kWhite);
  return paintSelectionBox(gfx, view, label, kWhite, WriteMode::Xor);
}

void paintVgBar(Graph& gfx, const View& view, const VgBar& bar, bool shown) {
  const int remembered = gfx.getColor();
  gfx.setColor(shown ? kWhite : gfx.getBkColor());
  int16_t x1 = bar.left, y1 = bar.y;
  int16_t x2 = bar.right, y2 = bar.y;
  milsToScreen(view.map, x1, y1);
  milsToScreen(view.map, x2, y2);
  const LineSettings saved = gfx.lineSettings();
  gfx.setLineStyle(0, 0, kNormalWidth);
  gfx.moveTo(x1, y1);
  gfx.lineTo(x2, y2);
  gfx.setLineStyle(saved.style, saved.pattern, saved.thickness);
  gfx.setColor(remembered);
}

void paintCopyblockFrame(Graph& gfx, const View& view, const Copyblock& c) {
  int16_t x1 = c.left, y1 = wrap16(c.bottom + c.height);
  int16_t x2 = c.right, y2 = wrap16(c.top - c.height);
  milsToScreen(view.map, x1, y1);
  milsToScreen(view.map, x2, y2);
  gfx.rectangle(x1, y1, x2, y2);
}

void paintFigureOutline(Graph& gfx, const View& view, const Figure& f) {
  const double w = f.box.width() * f.scale * kMilsPerPoint, h = f.box.height() * f.scale * kMilsPerPoint;
  int16_t x1 = round16(f.frameX), y1 = round16(f.frameY + h);
  int16_t x2 = round16(f.frameX + w), y2 = round16(f.frameY);
  milsToScreen(view.map, x1, y1);
  milsToScreen(view.map, x2, y2);
  gfx.rectangle(x1, y1, x2, y2);
}

namespace {

// A figure: its cached picture when that shows it as this view sees it,
// else its box's outline. The kernel's state is left as a graph's display
// leaves it.
void drawFigure(const Document& doc, const View& view, Graph& gfx) {
  gfx.setColor(kWhite);
  if (view.figure && view.figure->shows(doc, view.map)) {
    view.figure->paint(gfx);
  } else {
    const LineSettings saved = gfx.lineSettings();
    gfx.setLineStyle(0, 0, kNormalWidth);
    paintFigureOutline(gfx, view, doc.figure);
    gfx.setLineStyle(saved.style, saved.pattern, saved.thickness);
  }
  setTextSize(gfx, view.map, 10, kSansSerifFont, kHorizDir);
}

}  // namespace

void drawPicture(const Document& doc, const View& view, Graph& gfx) {
  if (view.selected && !view.colourDisplay) paintSelectionBox(gfx, view, *view.selected, kErase, WriteMode::Copy);
  if (doc.graph.kind() == GraphKind::Figure)
    drawFigure(doc, view, gfx);
  else
    drawGraph(doc.graph, view, gfx);
  // Labels, box and bar are thin whatever width the graph ended with, and
  // the next picture starts from the same line style as this one.
  gfx.setLineStyle(0, 0, kNormalWidth);
  for (const Label* l = doc.labels.head; l; l = l->next) paintLabelText(gfx, view, *l, kWhite);
  if (view.selected) paintSelected(gfx, view, *view.selected);
  if (doc.vgFormat) paintVgBar(gfx, view, vgBar(doc.layout), true);
}

}  // namespace tl
