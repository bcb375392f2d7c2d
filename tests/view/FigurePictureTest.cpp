// A figure on the screen is Ghostscript's picture of it where the print puts
// it: its ink on the screen is the printout's ink (VGA and EGA, zoom 1 and a
// moved zoom 4), it stands centred in the graph area (landscape, portrait,
// shrunk, a box away from the origin), and labels placed on its lines on the
// screen print on them. Needs gs (skipped without).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FigureSupport.h"
#include "TestSupport.h"
#include "document/LabelList.h"
#include "platform/Framebuffer.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"
#include "view/FigurePicture.h"
#include "view/Picture.h"
#include "view/Preview.h"

namespace tl {
namespace {

using test::FigureLine;
using test::countColour;
using test::Rig;

bool haveGhostscript() { return std::system("gs --version >/dev/null 2>&1") == 0; }

#define SKIP_WITHOUT_GS() \
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed"

struct Area {
  int width, height;
};
Area graphArea(Session& s) { return {s.map.screenMaxX + 1, s.state.graphBottom}; }

// The written document rendered as the print preview renders it: the
// printout carried onto the screen's pixels.
Framebuffer printOf(Session& s) {
  MemoryOutput out;
  EXPECT_TRUE(writeDocument(s.doc, out).ok);
  Framebuffer fb;
  fb.resize(s.gfx.framebuffer().width, s.gfx.framebuffer().height);
  const Area a = graphArea(s);
  const PreviewResult r = renderPreview(out.bytes(), s.doc.layout, s.map, a.width, a.height, fb);
  EXPECT_TRUE(r.ok) << r.reason;
  return fb;
}

// The whole picture as a repaint draws it, the figure's picture made first.
void showPicture(Session& s) {
  s.gfx.clearViewPort();
  drawPicture(s.doc, pictureView(s), s.gfx);
}

// The share of lit pixels of `a` (graph area) within 1 pixel of a lit pixel of `b`.
double agreement(const Framebuffer& a, const Framebuffer& b, Area area, int& lit) {
  int near = 0;
  lit = 0;
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      if (a.at(x, y) == 0) continue;
      ++lit;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = b.at(x + dx, y + dy) != 0;
      near += found;
    }
  return lit ? static_cast<double>(near) / lit : 0;
}

// As the extras menu leaves the map after expanding to the zoom, with the
// viewpoint moved by (dx, dy) unzoomed pixels.
void zoomTo(ScreenMap& m, int16_t zoom, int dx, int dy) {
  for (int z = 1; z < zoom; z *= 2) {
    m.centreX = static_cast<int16_t>(m.centreX / 2);
    m.centreY = static_cast<int16_t>(m.centreY / 2);
  }
  m.zoom = zoom;
  m.viewX = static_cast<int16_t>(m.viewX + dx);
  m.viewY = static_cast<int16_t>(m.viewY + dy);
}

// A plot: its frame, a zigzag curve and tick marks, in a 7 x 4.5 inch box.
const PointBox kPlotBox{0, 0, 504, 324};
std::string plotEps() {
  std::vector<FigureLine> lines = {{40, 30, 480, 30}, {480, 30, 480, 300}, {480, 300, 40, 300}, {40, 300, 40, 30}};
  const double curve[][2] = {{40, 60}, {100, 250}, {170, 90}, {240, 280}, {320, 70}, {400, 220}, {480, 120}};
  for (size_t i = 0; i + 1 < std::size(curve); ++i)
    lines.push_back({curve[i][0], curve[i][1], curve[i + 1][0], curve[i + 1][1]});
  for (int x = 80; x < 480; x += 40) lines.push_back({double(x), 30, double(x), 40});
  return test::testEps(kPlotBox, lines);
}

struct ViewCase {
  const char* name;
  Adapter adapter;
  int16_t zoom;
  int moveX, moveY;
};
const ViewCase kViews[] = {
    {"VGA zoom 1", Adapter::Vga, 1, 0, 0},
    {"VGA zoom 4, moved", Adapter::Vga, 4, -120, 60},
    {"EGA zoom 1", Adapter::Ega, 1, 0, 0},
    {"EGA zoom 4, moved", Adapter::Ega, 4, 140, -30},
};

TEST(FigurePicture, ItsInkOnTheScreenIsThePrintoutsInk) {
  SKIP_WITHOUT_GS();
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    Rig rig("", c.adapter);
    rig.startDisplay();
    Session& s = rig.s();
    test::setFigure(s.doc, plotEps(), kPlotBox);
    zoomTo(s.map, c.zoom, c.moveX, c.moveY);
    showPicture(s);
    ASSERT_EQ(s.figurePicture.reason(), "");
    const Framebuffer print = printOf(s);
    int lit = 0, printLit = 0;
    EXPECT_GE(agreement(s.gfx.framebuffer(), print, graphArea(s), lit), 0.95);
    EXPECT_GE(agreement(print, s.gfx.framebuffer(), graphArea(s), printLit), 0.95);
    EXPECT_GT(lit, 300);
  }
}

// The ink's extent on the screen's graph area.
struct Extent {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Extent inkExtent(const Framebuffer& fb, Area a) {
  Extent e;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (fb.at(x, y) != 0) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

TEST(FigurePicture, StandsCentredInTheGraphAreaAtItsSize) {
  SKIP_WITHOUT_GS();
  struct Case {
    const char* name;
    PointBox box;
    bool landscape;
    double inchesWide;  // as placed
  };
  const Case cases[] = {
      {"landscape", {0, 0, 432, 288}, true, 6},
      {"portrait", {0, 0, 288, 432}, false, 4},
      {"shrunk to the area", {0, 0, 1440, 720}, true, 10},
      {"box away from the origin", {100, 200, 388, 380}, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.startDisplay();
    Session& s = rig.s();
    // The box's outline, drawn half a line inside it.
    const PointBox& b = c.box;
    test::setFigure(s.doc,
                    test::testEps(b, {{b.left + 0.5, b.bottom + 0.5, b.right - 0.5, b.bottom + 0.5},
                                      {b.right - 0.5, b.bottom + 0.5, b.right - 0.5, b.top - 0.5},
                                      {b.right - 0.5, b.top - 0.5, b.left + 0.5, b.top - 0.5},
                                      {b.left + 0.5, b.top - 0.5, b.left + 0.5, b.bottom + 0.5}}),
                    b);
    EXPECT_EQ(s.doc.layout.rotated, c.landscape);
    // Centred on the letter sheet, 8.5 x 11 inches.
    EXPECT_NEAR((s.doc.layout.bboxLeft + s.doc.layout.bboxRight) / 2.0, 306, 1);
    EXPECT_NEAR((s.doc.layout.bboxBottom + s.doc.layout.bboxTop) / 2.0, 396, 1);
    showPicture(s);
    const Extent e = inkExtent(s.gfx.framebuffer(), graphArea(s));
    // The graph area's middle: frame mils (4000, 2370) at zoom 1.
    const double midX = 5000 * s.map.pixelsPerMilX, midY = 4000 * s.map.pixelsPerMilY + 7;
    EXPECT_NEAR((e.left + e.right) / 2.0, midX, 1.5);
    EXPECT_NEAR((e.top + e.bottom) / 2.0, midY, 1.5);
    const double wide = c.inchesWide * 1000 * s.map.pixelsPerMilX;
    const double high = c.inchesWide * b.height() / b.width() * 1000 * s.map.pixelsPerMilY;
    EXPECT_NEAR(e.right - e.left + 1, wide, 2);
    EXPECT_NEAR(e.bottom - e.top + 1, high, 2);
  }
}

// The middle of the ink's rows (horizontal) or columns (vertical) inside a
// rectangle of the graph area.
double inkMiddle(const Framebuffer& fb, int x1, int y1, int x2, int y2, bool rows) {
  int first = 1 << 20, last = -1;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (fb.at(x, y) != 0) {
        const int v = rows ? y : x;
        first = std::min(first, v);
        last = std::max(last, v);
      }
  EXPECT_GE(last, 0) << "no ink in " << x1 << "," << y1 << " - " << x2 << "," << y2;
  return (first + last) / 2.0;
}

Label& addLabel(Session& s, const char* text, int16_t sx, int16_t sy, int16_t direction) {
  // The unzoomed place shown at screen pixel (sx, sy).
  const ScreenMap& m = s.map;
  Label* l = insertLabel(s.doc.labels);
  l->text = text;
  l->x = static_cast<uint16_t>(std::lround(static_cast<double>(sx) / m.zoom + m.viewX - m.centreX));
  l->y = static_cast<uint16_t>(std::lround(static_cast<double>(sy) / m.zoom + m.viewY - m.centreY));
  l->fontStyle = 2;
  l->pointSize = 24;
  l->direction = direction;
  return *l;
}

TEST(FigurePicture, LabelsPlacedOnItsLinesOnTheScreenPrintOnThem) {
  SKIP_WITHOUT_GS();
  // A horizontal line at 150 points and a vertical one at 300 points.
  const PointBox box{0, 0, 432, 288};
  const std::string eps = test::testEps(box, {{20, 150, 412, 150}, {300, 20, 300, 268}});
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    Rig rig("", c.adapter);
    rig.startDisplay();
    Session& s = rig.s();
    test::setFigure(s.doc, eps, box);
    // Zoomed in, the view stands on the lines' crossing.
    zoomTo(s.map, c.zoom, 0, 0);
    if (c.zoom > 1) {
      int16_t x = 3800, y = 2370;  // frame mils near the crossing
      milsToUnzoomed(s.doc.frame, x, y);
      s.map.viewX = wrap16(x + (c.moveX > 0 ? 20 : -20));
      s.map.viewY = wrap16(y + (c.moveY > 0 ? 10 : -10));
    }
    showPicture(s);
    const Framebuffer& screen = s.gfx.framebuffer();
    const Area a = graphArea(s);
    // Where the screen shows the lines: the vertical line's column from its
    // upper end (the highest ink), the horizontal line's row from a band left of the crossing.
    const Extent all = inkExtent(screen, a);
    ASSERT_GE(all.right, 0);
    const int band = all.top + 8 * c.zoom;  // the vertical line's upper part
    const double column = inkMiddle(screen, 0, all.top, a.width - 1, band, false);
    const double row = inkMiddle(screen, 0, 0, static_cast<int>(column) - 12 * c.zoom, a.height - 1, true);
    // "HI" on the horizontal line (its baseline on the line's row), left of
    // the crossing; "HI" upright on the vertical line (reading upwards, its
    // baseline on the line's column), above it.
    const int16_t onRowX = static_cast<int16_t>(column - 60 * c.zoom);
    const int16_t onRowY = static_cast<int16_t>(std::lround(row));
    const int16_t onColX = static_cast<int16_t>(std::lround(column));
    const int16_t onColY = static_cast<int16_t>(row - 25 * c.zoom);
    Label& across = addLabel(s, "HI", onRowX, onRowY, 0);
    int16_t ax = 0, ay = 0, ux = 0, uy = 0;
    labelScreenPos(s.map, across, ax, ay);
    Label& upright = addLabel(s, "HI", onColX, onColY, 1);
    labelScreenPos(s.map, upright, ux, uy);
    const Framebuffer withFigure = printOf(s);
    // The labels printed over an empty figure of the same box (the same
    // placement), so that no line hides a label's edge; each alone.
    const Framebuffer printedLines = [&] {
      Label* head = s.doc.labels.head;
      s.doc.labels.head = nullptr;
      const Framebuffer fb = printOf(s);
      s.doc.labels.head = head;
      return fb;
    }();
    test::setFigure(s.doc, test::testEps(box, {}), box);
    Label* second = s.doc.labels.head;
    Label* first = second->next;
    s.doc.labels.head = first;
    first->next = nullptr;
    const Framebuffer acrossAlone = printOf(s);
    s.doc.labels.head = second;
    second->next = nullptr;
    const Framebuffer uprightAlone = printOf(s);
    second->next = first;
    // The printed lines are where the screen showed them.
    const double printedColumn = inkMiddle(printedLines, 0, all.top, a.width - 1, band, false);
    const double printedRow = inkMiddle(printedLines, 0, 0, static_cast<int>(column) - 12 * c.zoom, a.height - 1, true);
    EXPECT_NEAR(printedColumn, column, 1);
    EXPECT_NEAR(printedRow, row, 1);
    // The labels' baselines stand as far from the printed lines as their
    // screen positions from the lines on the screen, within 2 pixels, at
    // every zoom.
    const Extent acrossInk = inkExtent(acrossAlone, a);
    ASSERT_GE(acrossInk.bottom, 0);
    EXPECT_NEAR(acrossInk.bottom + 0.5 - printedRow, ay - row, 2);
    const Extent uprightInk = inkExtent(uprightAlone, a);
    ASSERT_GE(uprightInk.right, 0);
    EXPECT_NEAR(uprightInk.right + 0.5 - printedColumn, ux - column, 2);
    EXPECT_GT(countColour(withFigure, 15), countColour(printedLines, 15));
  }
}

}  // namespace
}  // namespace tl
