// The conversions the repaint makes for every point (milsToScreen, and
// lipsToScreen in integers with its LipsScale) and lipsToMils, against the
// formulas written out with round16, for every 16-bit coordinate (page mils,
// y up; LIPS units, y down) on the screens whose factors differ.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using mapdetail::toScreen;

void plainMils(const ScreenMap& m, int16_t& x, int16_t& y) {
  x = toScreen(round16(wrap16(x + 1000) * m.pixelsPerMilX), m.viewX, m.centreX, m.zoom);
  y = wrap16(toScreen(round16(wrap16(6370 - y) * m.pixelsPerMilY), m.viewY, m.centreY, m.zoom) + 7);
}

void plainLips(const ScreenMap& m, int16_t& x, int16_t& y) {
  x = toScreen(round16(x / m.lipsPerPixelX), m.viewX, m.centreX, m.zoom);
  // The graph area's top 7 pixels, after the zoom, as for page mils.
  y = wrap16(toScreen(round16(wrap16(y - 7) / m.lipsPerPixelY), m.viewY, m.centreY, m.zoom) + 7);
}

void plainLipsToMils(const ScreenMap& m, int16_t& x, int16_t& y) {
  x = wrap16(round16(x * m.milsPerLipsX) - 1000);
  y = wrap16(6370 - round16(wrap16(y - 7) * m.milsPerLipsY));
}

void repaintLips(const ScreenMap& m, int16_t& x, int16_t& y) { lipsToScreen(m, LipsScale(m), x, y); }

struct Conversion {
  const char* name;
  void (*convert)(const ScreenMap&, int16_t&, int16_t&);
  void (*plain)(const ScreenMap&, int16_t&, int16_t&);
};

constexpr Conversion kConversions[] = {
    {"mils", milsToScreen, plainMils},
    {"lips", lipsToScreen, plainLips},
    {"lips in integers", repaintLips, plainLips},
    {"lips to mils", lipsToMils, plainLipsToMils},
};

// Every coordinate, as x and as y, converted both ways; the number that differ.
int differing(const Conversion& c, const ScreenMap& m) {
  int wrong = 0;
  for (int v = -32768; v <= 32767; ++v) {
    int16_t px = static_cast<int16_t>(v), py = static_cast<int16_t>(-v);
    int16_t tx = px, ty = py;
    c.plain(m, px, py);
    c.convert(m, tx, ty);
    wrong += px != tx || py != ty;
  }
  return wrong;
}

TEST(ScreenMapRounding, EveryCoordinateAsTheFormulaGivesIt) {
  for (const Conversion& c : kConversions) {
    for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::HercMono, Adapter::Att400}) {
      test::Rig rig("", adapter);
      rig.startDisplay();
      ScreenMap m = rig.s().map;
      for (int zoom : {1, 4}) {
        m.zoom = static_cast<int16_t>(zoom);
        m.viewX = static_cast<int16_t>(m.viewX + 31 * zoom);
        EXPECT_EQ(differing(c, m), 0) << c.name << " adapter " << static_cast<int>(adapter) << " zoom " << zoom;
      }
    }
  }
}

// The integer reading of LIPS units holds for the mode's own factors only;
// any other factor is divided, and odd sizes still round as the formula.
TEST(ScreenMapRounding, OtherFactorsAndSizesAsTheFormulaGivesThem) {
  test::Rig rig;
  rig.startDisplay();
  ScreenMap m = rig.s().map;
  m.lipsPerPixelX = 2.0;
  m.lipsPerPixelY = 8.0;
  m.pixelsPerMilX = 0.5;
  m.pixelsPerMilY = 0.25;
  for (const Conversion& c : kConversions) EXPECT_EQ(differing(c, m), 0) << c.name;
  int16_t x = 1235, y = 567;
  repaintLips(m, x, y);
  EXPECT_EQ(x, (618 - m.viewX + m.centreX) * m.zoom);
  for (int16_t maxX : {1, 7, 333, 719, 1500}) {
    m.screenMaxX = maxX;
    m.screenMaxY = static_cast<int16_t>(maxX / 2 + 1);
    m.lipsPerPixelX = 3000.0 / m.screenMaxX;
    m.lipsPerPixelY = 2400.0 / m.screenMaxY;
    ASSERT_NE(LipsScale(m).pixelsAcross, 0);
    EXPECT_EQ(differing(kConversions[2], m), 0) << "width " << maxX;
  }
}

}  // namespace
}  // namespace tl
