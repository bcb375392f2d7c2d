// Conversions between LIPS units, page mils and screen pixels on real modes,
// the copyblock placement and the separator line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"
#include "document/Label.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::Rig;

struct Point {
  int16_t x, y;
};

// The EGA factors spread the page over the screen: 639 pixels / 10000 mils (x from -1000 to 9000)
// = 0.0639. 335 rows / 8000 mils (y from 6370 down to -1630) = 0.041875. The view and centre start
// at half the largest pixel, rounded down: 639 / 2 = 319 and 335 / 2 = 167.
TEST(ScreenMap, EgaFactorsAndStartView) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  const ScreenMap& m = rig.s().map;
  EXPECT_EQ(m.screenMaxX, 639);
  EXPECT_EQ(m.screenMaxY, 335);
  EXPECT_NEAR(m.pixelsPerMilX, 0.0639, 1e-12);
  EXPECT_NEAR(m.pixelsPerMilY, 0.041875, 1e-12);
  EXPECT_EQ(m.screenFactorX, 1);
  EXPECT_EQ(m.screenFactorY, 1);
  EXPECT_EQ(m.zoom, 1);
  EXPECT_EQ(m.viewX, 319);
  EXPECT_EQ(m.viewY, 167);
  EXPECT_EQ(m.centreX, 319);
  EXPECT_EQ(m.centreY, 167);
  // The graph viewport ends above the separator.
  EXPECT_EQ(rig.gfx->viewPort().bottom, rig.s().state.graphBottom - 1);
}

// Only the y screen factor differs from EGA's on this 192-row mode.
TEST(ScreenMap, CgaScreenFactor) {
  Rig rig("", Adapter::Cga);
  rig.startDisplay();
  EXPECT_EQ(rig.s().map.screenMaxY, 191);
  EXPECT_EQ(rig.s().map.screenFactorY, 3);
  EXPECT_EQ(rig.s().map.screenFactorX, 1);
}

// Worked for the mils origin: x = (0 + 1000) * 0.0639 = 63.9, rounded to 64. y = (6370 - 0) *
// 0.041875 = 266.74, rounded to 267, then 7 more rows = 274. The far corner gives exactly 639 and
// 335 + 7 = 342.
TEST(ScreenMap, WorkedConversionsOnEga) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  const ScreenMap& m = rig.s().map;
  struct Case {
    const char* name;
    void (*convert)(const ScreenMap&, int16_t&, int16_t&);
    Point in, out;
  };
  const Case cases[] = {
      {"mils origin", milsToScreen, {0, 0}, {64, 274}},
      {"mils far corner", milsToScreen, {9000, -1630}, {639, 342}},
      {"mils top left", milsToScreen, {-1000, 6370}, {0, 7}},
      {"lips halves round away", lipsToScreen, {1500, 1200}, {320, 174}},
      {"lips to mils", lipsToMils, {1500, 1200}, {4000, 2393}},
  };
  for (const Case& c : cases) {
    int16_t x = c.in.x, y = c.in.y;
    c.convert(m, x, y);
    EXPECT_EQ(x, c.out.x) << c.name;
    EXPECT_EQ(y, c.out.y) << c.name;
  }
}

TEST(ScreenMap, ZoomedViewpointLandsAtScreenCentre) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  ScreenMap& m = rig.s().map;
  // Unzoomed pixel (200, 100) made the viewpoint, then doubled as the expand does.
  m.viewX = 200;
  m.viewY = 100;
  m.zoom = 2;
  // Halving the centre keeps centre * zoom near the screen middle: 319 / 2 = 159, so 159 * 2 =
  // 318, one short of 319 by the integer halving.
  m.centreX /= 2;
  m.centreY /= 2;
  int16_t x = 939, y = 716;  // LIPS units of unzoomed pixel (200, 100)
  lipsToScreen(m, x, y);
  // x lands exactly on viewX, so the result is centreX * zoom = 159 * 2.
  EXPECT_EQ(x, 318);
  EXPECT_EQ(y, 171);  // 7 LIPS units up, 7 pixels down after the zoom, as for page mils
}

TEST(ScreenMap, ResultsKeepTheirLow16Bits) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  ScreenMap& m = rig.s().map;
  // With zoom 128 and view and centre at 0, the far corner's pixels pass the 16-bit range. 639 *
  // 128 = 81792 keeps its low bits as 16256, and 335 * 128 = 42880 becomes -22656 before the 7
  // rows are added.
  m.zoom = 128;
  m.centreX = m.viewX = 0;
  m.centreY = m.viewY = 0;
  int16_t x = 9000, y = -1630;
  milsToScreen(m, x, y);
  EXPECT_EQ(x, static_cast<int16_t>(639 * 128 - 65536));
  EXPECT_EQ(y, static_cast<int16_t>(335 * 128 - 65536 + 7));
}

TEST(ScreenMap, LabelMilsUndoesMilsToScreenAtStartView) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  ScreenMap& m = rig.s().map;
  const Point points[] = {{0, 0}, {3800, -375}, {8500, 6250}, {-1000, 6370}, {4321, 1234}};
  for (Point p : points) {
    int16_t x = p.x, y = p.y;
    milsToScreen(m, x, y);
    Label label;
    // The label stores unsigned coordinates; the cast keeps the pixel's bits as they are.
    label.x = static_cast<uint16_t>(x);
    label.y = static_cast<uint16_t>(y);
    const MilsPoint back = labelMils(rig.s().doc.frame, label);
    // Within half a pixel: 1 / 0.0639 and 1 / 0.041875 mils per pixel.
    EXPECT_LE(std::abs(back.x - p.x), 8) << p.x << "," << p.y;
    EXPECT_LE(std::abs(back.y - p.y), 12) << p.x << "," << p.y;
  }
}

// milsToUnzoomed works from the document frame, not the map. Changing zoom, viewX and centreX
// leaves its result at the start-view pixel (64, 274), while milsToScreen with the same changes
// moves away from it.
TEST(ScreenMap, MilsToUnzoomedIgnoresZoomAndViewpoint) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  ScreenMap& m = rig.s().map;
  m.zoom = 4;
  m.viewX = 10;
  m.centreX = 80;
  int16_t x = 0, y = 0;
  milsToUnzoomed(rig.s().doc.frame, x, y);
  EXPECT_EQ(x, 64);
  EXPECT_EQ(y, 274);
  // x and y are reset to 0 inside the argument list before the call reads them.
  milsToScreen(m, x = 0, y = 0);
  EXPECT_NE(x, 64);
}

struct CopyblockCase {
  const char* name;
  const char* inputName;
  // Bounding box in the order left, bottom, right, top, as copied into the layout below.
  int16_t box[4];
  int16_t originX, originY;
  bool rotated, vg;
  int16_t left, bottom, right, top, width, height;
};

// Each case has the same left-to-right and bottom-to-top spans as its width and height. The VG
// case keeps 8500 x 6250 but shifts the edges by -250 across and +245 up. The swapped landscape
// case spans 9000 x 7500, from (-500, -625) to (8500, 6875).
TEST(ScreenMap, PlaceCopyblock) {
  const CopyblockCase cases[] = {
      {"no graph", "", {36, 72, 576, 720}, 7375, 1500, true, false, 0, 0, 8500, 6250, 8500, 6250},
      {"default box", "g.ps", {0, 0, 612, 792}, 7375, 1500, true, false, 0, 0, 8500, 6250, 8500, 6250},
      {"default box, VG", "g.ps", {0, 0, 612, 792}, 7375, 1500, true, true, -250, 245, 8250, 6495, 8500, 6250},
      {"landscape, swapped", "g.ps", {36, 72, 576, 720}, 7375, 1500, true, false, -500, -625, 8500, 6875, 9000,
       7500},
      {"portrait", "g.ps", {36, 72, 576, 720}, 500, 1000, false, false, 0, 0, 7500, 9000, 7500, 9000},
  };
  for (const CopyblockCase& c : cases) {
    // A fresh rig for each case, so nothing from an earlier placement carries over. The display is
    // not started here.
    Rig rig("", Adapter::Ega);
    Session& s = rig.s();
    s.state.inputName = c.inputName;
    s.doc.vgFormat = c.vg;
    s.doc.layout.bboxLeft = c.box[0];
    s.doc.layout.bboxBottom = c.box[1];
    s.doc.layout.bboxRight = c.box[2];
    s.doc.layout.bboxTop = c.box[3];
    s.doc.layout.originX = c.originX;
    s.doc.layout.originY = c.originY;
    s.doc.layout.rotated = c.rotated;
    placeCopyblock(s);
    const Copyblock& b = s.doc.copyblock;
    EXPECT_EQ(b.left, c.left) << c.name;
    EXPECT_EQ(b.bottom, c.bottom) << c.name;
    EXPECT_EQ(b.right, c.right) << c.name;
    EXPECT_EQ(b.top, c.top) << c.name;
    EXPECT_EQ(b.width, c.width) << c.name;
    EXPECT_EQ(b.height, c.height) << c.name;
  }
}

// The separator row at graphBottom is drawn in colour 14 over all 640 pixels. The graph viewport
// ends one row above it and keeps the full width.
TEST(ScreenMap, SeparatorSpansTheScreenBeforeTheMapExists) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();  // draws the separator before computeScreenMap
  const Session& s = rig.s();
  const int y = s.state.graphBottom;
  EXPECT_EQ(rig.fb.at(0, y), 14);
  EXPECT_EQ(rig.fb.at(639, y), 14);
  EXPECT_EQ(test::countColour(rig.fb, 14, 0, y, 639, y), 640);
  EXPECT_EQ(rig.gfx->viewPort().bottom, y - 1);
  EXPECT_EQ(rig.gfx->viewPort().right, 639);
}

// On the two-colour Hercules mode the same row is colour 15 across its 720 pixels.
TEST(ScreenMap, SeparatorIsWhiteOnTwoColourDisplays) {
  Rig rig("", Adapter::HercMono);
  rig.startDisplay();
  const int y = rig.s().state.graphBottom;
  EXPECT_EQ(test::countColour(rig.fb, 15, 0, y, 719, y), 720);
}

}  // namespace
}  // namespace tl
