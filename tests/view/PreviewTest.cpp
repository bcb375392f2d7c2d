// The print preview rendered by Ghostscript: the page lands where the screen
// draws it (at zoom 1, and at zoom 4 with a moved viewpoint, on VGA's and
// EGA's pixel shapes), real fonts differ, an opaque label's box hides what
// lies under it, an upright label stands upright. Needs gs (skipped without).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "document/LabelList.h"
#include "platform/Framebuffer.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"
#include "view/Picture.h"
#include "view/Preview.h"

namespace tl {
namespace {

using test::Rig;

bool haveGhostscript() { return std::system("gs --version >/dev/null 2>&1") == 0; }

#define SKIP_WITHOUT_GS() \
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed"

// A plot with axes, a curve and tick marks, in a landscape graph frame.
constexpr const char* kPlot =
    "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%%BoundingBox: 18 36 594 756\r\n"
    "/setorigin { 7.375 inch 1.5 inch translate 90 rotate 0 0 m } def\r\n%%EndProlog\r\n"
    "%StartGraph\r\n10 setlinewidth\r\n"
    "1000 1000 m\r\n8000 1000 l\r\n8000 5500 l\r\n1000 5500 l\r\n1000 1000 l\r\nstroke\r\n"
    "1000 1200 m 2000 4800 l 3000 2100 l 4200 5100 l 5500 1500 l 6800 3900 l 7900 2600 l stroke\r\n"
    "1500 1000 m 1500 1150 l 2500 1000 m 2500 1150 l 3500 1000 m 3500 1150 l 4500 1000 m 4500 1150 l\r\n"
    "5500 1000 m 5500 1150 l 6500 1000 m 6500 1150 l 7500 1000 m 7500 1150 l stroke\r\n"
    "%EndGraph\r\nshowpage\r\n";

struct Area {
  int width, height;
};
Area graphArea(Session& s) { return {s.map.screenMaxX + 1, s.state.graphBottom}; }

std::string documentOf(Session& s) {
  MemoryOutput out;
  EXPECT_TRUE(writeDocument(s.doc, out).ok);
  return out.bytes();
}

// The preview of the session's document and view into a framebuffer of the screen's size.
Framebuffer previewOf(Session& s) {
  Framebuffer fb;
  fb.resize(s.gfx.framebuffer().width, s.gfx.framebuffer().height);
  const Area a = graphArea(s);
  const PreviewResult r = renderPreview(documentOf(s), s.doc.layout, s.map, a.width, a.height, fb);
  EXPECT_TRUE(r.ok) << r.reason;
  return fb;
}

// The share of lit pixels of `screen` (graph area) within 1 pixel of a white preview pixel.
double agreement(const Framebuffer& screen, const Framebuffer& preview, Area a, int& lit) {
  int near = 0;
  lit = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (screen.at(x, y) == 0) continue;
      ++lit;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = preview.at(x + dx, y + dy) == 15;
      near += found;
    }
  return lit ? static_cast<double>(near) / lit : 0;
}

struct ViewCase {
  const char* name;
  Adapter adapter;
  int16_t zoom;
  int16_t moveX, moveY;  // the viewpoint moved from the middle, unzoomed pixels
};

TEST(Preview, LandsOnTheGraphAsTheScreenDrawsIt) {
  SKIP_WITHOUT_GS();
  const ViewCase cases[] = {
      {"VGA zoom 1", Adapter::Vga, 1, 0, 0},
      {"VGA zoom 4, moved", Adapter::Vga, 4, -130, 70},
      {"EGA zoom 1", Adapter::Ega, 1, 0, 0},
      {"EGA zoom 4, moved", Adapter::Ega, 4, 150, -40},
  };
  for (const ViewCase& c : cases) {
    Rig rig("", c.adapter);
    rig.startDisplay();
    rig.loadBytes(kPlot, "plot.ps");
    Session& s = rig.s();
    // As the extras menu's expand leaves the map: the centre halves per step.
    for (int z = 1; z < c.zoom; z *= 2) {
      s.map.centreX = static_cast<int16_t>(s.map.centreX / 2);
      s.map.centreY = static_cast<int16_t>(s.map.centreY / 2);
    }
    s.map.zoom = c.zoom;
    s.map.viewX = static_cast<int16_t>(s.map.viewX + c.moveX);
    s.map.viewY = static_cast<int16_t>(s.map.viewY + c.moveY);
    s.gfx.clearViewPort();
    drawPicture(s.doc, viewOf(s), s.gfx);
    const Framebuffer preview = previewOf(s);
    int lit = 0;
    const double share = agreement(s.gfx.framebuffer(), preview, graphArea(s), lit);
    EXPECT_GT(lit, 300) << c.name;
    EXPECT_GE(share, 0.95) << c.name << ": " << lit << " graph pixels";
    // And the other way round: the preview's ink is the graph's, not a stray
    // page. (Zoomed in, the printed lines are wider than the screen's one pixel.)
    if (c.zoom == 1) {
      int previewLit = 0;
      EXPECT_GE(agreement(preview, s.gfx.framebuffer(), graphArea(s), previewLit), 0.80) << c.name;
    }
  }
}

Label& addLabel(Session& s, const char* text, uint16_t x, uint16_t y, uint8_t style, uint8_t background = 0,
                int16_t direction = 0) {
  Label* l = insertLabel(s.doc.labels);
  l->text = text;
  l->x = x;
  l->y = y;
  l->fontStyle = style;
  l->pointSize = 24;
  l->background = background;
  l->direction = direction;
  return *l;
}

// Ink of the preview inside a rectangle of screen pixels, and its extent.
struct Ink {
  int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
Ink inkIn(const Framebuffer& fb, int x1, int y1, int x2, int y2) {
  Ink ink;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (fb.at(x, y) == 15) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

std::vector<uint8_t> rows(const Framebuffer& fb, int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> r;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) r.push_back(fb.at(x, y));
  return r;
}

TEST(Preview, ShowsRealFontsOpaqueBoxesAndUprightLabels) {
  SKIP_WITHOUT_GS();
  Rig rig;
  rig.startDisplay();
  rig.loadBytes(kPlot, "plot.ps");
  Session& s = rig.s();
  // The same text and size in Times and in Helvetica, side by side in empty space.
  addLabel(s, "Ranges", 200, 40, 0);
  addLabel(s, "Ranges", 400, 40, 2);
  const Framebuffer plain = previewOf(s);
  const Ink times = inkIn(plain, 195, 10, 330, 48);
  const Ink helvetica = inkIn(plain, 395, 10, 530, 48);
  ASSERT_GT(times.count, 50);
  ASSERT_GT(helvetica.count, 50);
  EXPECT_NE(rows(plain, times.left, times.top, times.left + 90, times.top + 20),
            rows(plain, helvetica.left, helvetica.top, helvetica.left + 90, helvetica.top + 20));

  // The curve runs through (2000, 4800) mils; an opaque label over it cuts
  // it, a transparent one in the same place does not.
  int16_t cx = 2000, cy = 4800;
  milsToScreen(s.map, cx, cy);
  const Ink curve = inkIn(plain, cx - 6, cy + 14, cx + 6, cy + 22);
  ASSERT_GT(curve.count, 0) << "the curve is not where the screen draws it";
  Label& over = addLabel(s, "MMMM", static_cast<uint16_t>(cx - 30), static_cast<uint16_t>(cy + 30), 2, 1);
  const Framebuffer opaque = previewOf(s);
  over.background = 0;
  const Framebuffer transparent = previewOf(s);
  // Inside the box's band (the letters' height) the transparent label lets
  // the curve through, the opaque one shows only its letters.
  int cut = 0, added = 0;
  for (int y = cy + 20; y <= cy + 27; ++y)
    for (int x = cx - 12; x <= cx + 12; ++x) {
      cut += transparent.at(x, y) == 15 && opaque.at(x, y) == 0;
      added += opaque.at(x, y) == 15 && transparent.at(x, y) == 0;
    }
  EXPECT_GT(cut, 4);
  EXPECT_EQ(added, 0);
}

TEST(Preview, UprightLabelIsTallerThanWide) {
  SKIP_WITHOUT_GS();
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  addLabel(s, "Upright label", 580, 300, 2, 1, 1);
  const Framebuffer fb = previewOf(s);
  const Ink ink = inkIn(fb, 520, 100, 639, 320);
  ASSERT_GT(ink.count, 50);
  EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
  // Reading upwards from its point: the letters stand left of x = 580.
  EXPECT_LT(ink.left, 570);
  EXPECT_LE(ink.bottom, 305);
}

TEST(Preview, APbmOfAnotherSizeIsRefusedAndPaintsNothing) {
  Framebuffer fb;
  fb.resize(16, 4);
  const std::string twoByTwo = std::string("P4\n2 2\n") + '\xC0' + '\x40';
  EXPECT_FALSE(paintPbm(twoByTwo, 16, 4, fb));
  EXPECT_FALSE(paintPbm("P4\n16 4\n\xff", 16, 4, fb));  // cut off
  EXPECT_EQ(test::countColour(fb, 0), 64);
  // An asymmetric "F" of 8 x 4: ink white, paper black, rows from the top.
  const std::string f = std::string("P4\n# made by hand\n8 4\n") + '\xF0' + '\x80' + '\xE0' + '\x80';
  ASSERT_TRUE(paintPbm(f, 8, 4, fb));
  const char* want[] = {"XXXX....", "X.......", "XXX.....", "X......."};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(fb.at(x, y), want[y][x] == 'X' ? 15 : 0) << x << "," << y;
}

}  // namespace
}  // namespace tl
