// milsToScreen with its prepared tables against a map without them, for every
// 16-bit page coordinate (mils, y up) on the screens whose factors differ.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

TEST(ScreenMapTable, TablesGiveTheComputedPixelForEveryCoordinate) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::HercMono, Adapter::Att400}) {
    test::Rig rig("", adapter);
    rig.startDisplay();
    ScreenMap plain = rig.s().map;
    ASSERT_TRUE(plain.milsX.rounded.empty());
    ScreenMap prepared = plain;
    prepareMilsTables(prepared);
    ASSERT_FALSE(prepared.milsX.rounded.empty());
    for (int zoom : {1, 4}) {
      plain.zoom = prepared.zoom = static_cast<int16_t>(zoom);
      plain.viewX = prepared.viewX = static_cast<int16_t>(prepared.viewX + 31 * zoom);
      int wrong = 0;
      for (int v = -32768; v <= 32767; ++v) {
        int16_t px = static_cast<int16_t>(v), py = static_cast<int16_t>(-v);
        int16_t tx = px, ty = py;
        milsToScreen(plain, px, py);
        milsToScreen(prepared, tx, ty);
        wrong += px != tx || py != ty;
      }
      EXPECT_EQ(wrong, 0) << "adapter " << static_cast<int>(adapter) << " zoom " << zoom;
    }
  }
}

TEST(ScreenMapTable, AChangedFactorIsComputedNotLookedUp) {
  test::Rig rig;
  rig.startDisplay();
  ScreenMap m = rig.s().map;
  prepareMilsTables(m);
  ScreenMap plain = m;
  plain.milsX = {};
  plain.milsY = {};
  m.pixelsPerMilX = plain.pixelsPerMilX = 0.5;
  m.pixelsPerMilY = plain.pixelsPerMilY = 0.25;
  int16_t x = 1234, y = 567, px = 1234, py = 567;
  milsToScreen(m, x, y);
  milsToScreen(plain, px, py);
  EXPECT_EQ(x, px);
  EXPECT_EQ(y, py);
  EXPECT_EQ(x, (1117 - plain.viewX + plain.centreX) * plain.zoom);
}

}  // namespace
}  // namespace tl
