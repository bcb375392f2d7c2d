// The pixel frame: factors of a mode and the label conversions.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/Label.h"
#include "document/PixelFrame.h"
#include "view/ScreenMap.h"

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

// Labels read from a file are placed with the frame alone; the screen map of
// a cycle's start (zoom 1, viewpoint at the centre) gives the same pixels
// for every 16-bit value in every mode whose distance from the graph area's
// corner fits 16 bits. Beyond that the screen's sums wrap (such points never
// show), while a label's place is the true one.
TEST(PixelFrame, UnzoomedConversionsEqualTheStartViewOfEveryMode) {
  const auto fits = [](long v) { return v >= -32768 && v <= 32767; };
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::HercMono, Adapter::Att400}) {
    test::Rig rig("", adapter);
    rig.startDisplay();
    ScreenMap& m = rig.s().map;
    const PixelFrame& f = rig.s().doc.frame;
    {
      int differences = 0;
      for (int v = -32768; v <= 32767; ++v) {
        const auto w = static_cast<int16_t>(v);
        int16_t fx = w, fy = w, sx = w, sy = w;
        milsToUnzoomed(f, fx, fy);
        milsToScreen(m, sx, sy);
        if (fits(v - frame::kMilsLeft) && fx != sx) ++differences;
        if (fits(frame::kMilsTop - v) && fy != sy) ++differences;
        if (!fits(frame::kMilsTop - v) &&
            fy != round16((frame::kMilsTop - static_cast<long>(v)) * f.pixelsPerMilY) + frame::kTopPixels)
          ++differences;
        fx = fy = sx = sy = w;
        lipsToUnzoomed(f, fx, fy);
        lipsToScreen(m, sx, sy);
        if (fx != sx) ++differences;
        if (fits(v - frame::kTopPixels) && fy != sy) ++differences;
      }
      EXPECT_EQ(differences, 0) << static_cast<int>(adapter);
    }
  }
}

}  // namespace
}  // namespace tl
