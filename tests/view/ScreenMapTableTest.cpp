// milsToScreen, lipsToScreen and lipsToMils with their prepared tables
// against a map without them, for every 16-bit coordinate (page mils, y up;
// LIPS units, y down) on the screens whose factors differ.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

// Pairs each conversion with the function that fills its lookup tables and a pointer to the member
// holding its x table. The test can then check that the table is empty before preparing and filled
// after it, through one loop for all three conversions.
struct Conversion {
  const char* name;
  void (*convert)(const ScreenMap&, int16_t&, int16_t&);
  void (*prepare)(ScreenMap&);
  RoundedTable ScreenMap::*tableX;
};

constexpr Conversion kConversions[] = {
    {"mils", milsToScreen, prepareMilsTables, &ScreenMap::milsX},
    {"lips", lipsToScreen, prepareLipsTables, &ScreenMap::lipsX},
    {"lips to mils", lipsToMils, prepareLipsMilsTables, &ScreenMap::lipsMilsX},
};

// For each conversion, adapter and zoom, a map that computes every pixel is run against one that
// looks pixels up. Each value v runs as x = v and y = -v, so both axes see all 65536 coordinates.
// Any mismatch counts as one.
TEST(ScreenMapTable, TablesGiveTheComputedPixelForEveryCoordinate) {
  for (const Conversion& c : kConversions) {
    for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::HercMono, Adapter::Att400}) {
      test::Rig rig("", adapter);
      rig.startDisplay();
      ScreenMap plain = rig.s().map;
      // The rig's map starts without tables, so this comparison really sets computing against
      // looking up.
      ASSERT_TRUE((plain.*c.tableX).rounded.empty());
      ScreenMap prepared = plain;
      c.prepare(prepared);
      ASSERT_FALSE((prepared.*c.tableX).rounded.empty());
      for (int zoom : {1, 4}) {
        // The tables were filled once before this loop, yet zoom and viewX change here. Results
        // must still agree, so the tables must hold for any zoom and viewpoint. The viewX shift
        // accumulates: 31 at zoom 1, then 124 more at zoom 4.
        plain.zoom = prepared.zoom = static_cast<int16_t>(zoom);
        plain.viewX = prepared.viewX = static_cast<int16_t>(prepared.viewX + 31 * zoom);
        int wrong = 0;
        for (int v = -32768; v <= 32767; ++v) {
          int16_t px = static_cast<int16_t>(v), py = static_cast<int16_t>(-v);
          int16_t tx = px, ty = py;
          c.convert(plain, px, py);
          c.convert(prepared, tx, ty);
          wrong += px != tx || py != ty;
        }
        EXPECT_EQ(wrong, 0) << c.name << " adapter " << static_cast<int>(adapter) << " zoom " << zoom;
      }
    }
  }
}

TEST(ScreenMapTable, AChangedFactorIsComputedNotLookedUp) {
  test::Rig rig;
  rig.startDisplay();
  ScreenMap m = rig.s().map;
  prepareMilsTables(m);
  prepareLipsTables(m);
  ScreenMap plain = m;
  // With its tables cleared, plain always computes, so it is the reference for m, whose tables
  // still hold the old factors.
  plain.milsX = plain.milsY = plain.lipsX = plain.lipsY = {};
  m.pixelsPerMilX = plain.pixelsPerMilX = 0.5;
  m.pixelsPerMilY = plain.pixelsPerMilY = 0.25;
  m.lipsPerPixelX = plain.lipsPerPixelX = 2.0;
  m.lipsPerPixelY = plain.lipsPerPixelY = 8.0;
  int16_t x = 1234, y = 567, px = 1234, py = 567;
  milsToScreen(m, x, y);
  milsToScreen(plain, px, py);
  EXPECT_EQ(x, px);
  EXPECT_EQ(y, py);
  // Worked: (1234 + 1000) mils * 0.5 pixels per mil = 1117 pixels before the viewpoint and zoom. A
  // stale table would not give this.
  EXPECT_EQ(x, (1117 - plain.viewX + plain.centreX) * plain.zoom);
  x = px = 1235;
  y = py = 567;
  lipsToScreen(m, x, y);
  lipsToScreen(plain, px, py);
  EXPECT_EQ(x, px);
  EXPECT_EQ(y, py);
  // 1235 LIPS units / 2.0 = 617.5, which rounds to 618.
  EXPECT_EQ(x, (618 - plain.viewX + plain.centreX) * plain.zoom);
}

}  // namespace
}  // namespace tl
