// The pixel frame: factors of a mode and the label conversions.
#include <gtest/gtest.h>

#include "document/Label.h"
#include "document/PixelFrame.h"

namespace tl {
namespace {

TEST(PixelFrame, EgaFactors) {
  const PixelFrame f = makePixelFrame(639, 335);
  EXPECT_DOUBLE_EQ(f.lipsPerPixelX, 3000.0 / 639);
  EXPECT_DOUBLE_EQ(f.lipsPerPixelY, 2400.0 / 335);
  EXPECT_NEAR(f.pixelsPerMilX, 0.0639, 1e-9);
  EXPECT_NEAR(f.pixelsPerMilY, 0.041875, 1e-9);
}

TEST(PixelFrame, LabelMilsTakesThePositionUnsigned) {
  const PixelFrame f = makePixelFrame(639, 335);
  Label label;
  label.x = 639;
  label.y = 3;  // above the 7-pixel top: a negative LIPS y (-4 x 7.164 = -29)
  const MilsPoint p = labelMils(f, label);
  EXPECT_EQ(p.x, 9000);
  EXPECT_EQ(p.y, 6370 + 97);
  label.x = 0;
  label.y = 7;  // the graph area's top left corner
  EXPECT_EQ(labelMils(f, label).x, -1000);
  EXPECT_EQ(labelMils(f, label).y, 6370);
}

}  // namespace
}  // namespace tl
