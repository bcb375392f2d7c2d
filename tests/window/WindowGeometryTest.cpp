// The window's picture: 4:3 shapes, the default scale and the placement.
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

struct ShapeCase {
  int width, height, pictureHeight;
};

TEST(WindowGeometry, EveryModeIsShownAtFourToThree) {
  const ShapeCase cases[] = {
      {640, 480, 480},  // VGA: square pixels
      {640, 200, 480},  // CGA
      {640, 350, 480},  // EGA
      {720, 348, 540},  // Hercules
      {640, 400, 480},  // AT&T
      {320, 240, 240},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureHeight(c.width, c.height), c.pictureHeight) << c.width << "x" << c.height;
  }
}

TEST(WindowGeometry, DefaultScaleIsTheLargestThatFits) {
  EXPECT_EQ(defaultScale(640, 480, 1920, 1080), 2);
  EXPECT_EQ(defaultScale(640, 480, 3840, 2160), 4);
  EXPECT_EQ(defaultScale(640, 480, 1600, 1200), 2);
  // The title bar must fit too: 960 + decorations is more than 1000.
  EXPECT_EQ(defaultScale(640, 480, 1400, 1000), 1);
  EXPECT_EQ(defaultScale(720, 540, 1920, 1200), 2);
  // A desktop smaller than the picture still gets scale 1.
  EXPECT_EQ(defaultScale(640, 480, 800, 600), 1);
  EXPECT_EQ(defaultScale(640, 480, 0, 0), 1);
  EXPECT_EQ(defaultScale(0, 0, 1920, 1080), 1);
}

TEST(WindowGeometry, PictureTakesWholeMultiplesCentred) {
  struct Case {
    int pw, ph, outW, outH;
    WindowRect r;
  } cases[] = {
      {640, 480, 1280, 960, {0, 0, 1280, 960}},
      {640, 480, 640, 480, {0, 0, 640, 480}},
      // A maximised window: the largest whole multiple, centred.
      {640, 480, 1920, 1080, {320, 60, 1280, 960}},
      {640, 480, 1300, 1000, {10, 20, 1280, 960}},
      // Too small for one time: the largest 4:3 rectangle.
      {640, 480, 320, 480, {0, 120, 320, 240}},
      {640, 480, 640, 240, {160, 0, 320, 240}},
      {640, 480, 0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    WindowRect r = pictureRect(c.pw, c.ph, c.outW, c.outH);
    EXPECT_EQ(r.x, c.r.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.r.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.w, c.r.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.h, c.r.h) << c.outW << "x" << c.outH;
  }
}

}  // namespace
}  // namespace tl
