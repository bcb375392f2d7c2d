// Pointer positions to screen pixels: the window's scale, the 4:3 picture
// of non-square modes, a resized window with its border, a drawing area
// denser than the window's units; and the pointer's clicks, double clicks,
// drags and wheel turns as the menus receive them.
#include <gtest/gtest.h>

#include "platform/window/PointerGestures.h"
#include "platform/window/WindowGeometry.h"

namespace tl {
namespace {

// The map of a window of w x h (drawing area the same, or denser by k) for a
// screen of sw x sh, with the picture placed as the window places it.
PointerMap mapFor(int sw, int sh, int w, int h, int k = 1) {
  PointerMap m;
  m.windowW = w;
  m.windowH = h;
  m.outW = w * k;
  m.outH = h * k;
  m.picture = pictureRect(sw, pictureHeight(sw, sh), m.outW, m.outH);
  m.screenW = sw;
  m.screenH = sh;
  return m;
}

struct PointCase {
  const char* name;
  int sw, sh, w, h, k;
  int wx, wy;
  std::optional<ScreenPoint> want;
};

class PointerToScreen : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointerToScreen, LandsOnTheScreenPixelShownThere) {
  const PointCase& c = GetParam();
  EXPECT_EQ(screenPointAt(mapFor(c.sw, c.sh, c.w, c.h, c.k), c.wx, c.wy), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PointerToScreen,
    ::testing::Values(
        // VGA at scale 2: two window pixels per screen pixel.
        PointCase{"Vga2Origin", 640, 480, 1280, 960, 1, 0, 0, ScreenPoint{0, 0}},
        PointCase{"Vga2Odd", 640, 480, 1280, 960, 1, 201, 101, ScreenPoint{100, 50}},
        PointCase{"Vga2Corner", 640, 480, 1280, 960, 1, 1279, 959, ScreenPoint{639, 479}},
        // EGA's 350 rows shown 480 high (4:3) at scale 2: 960 window rows.
        PointCase{"Ega2Top", 640, 350, 1280, 960, 1, 0, 2, ScreenPoint{0, 0}},
        PointCase{"Ega2Row", 640, 350, 1280, 960, 1, 640, 480, ScreenPoint{320, 175}},
        PointCase{"Ega2Bottom", 640, 350, 1280, 960, 1, 1279, 959, ScreenPoint{639, 349}},
        // CGA's 200 rows at scale 1 and Hercules' 720 x 348 shown 720 x 540.
        PointCase{"Cga1", 640, 200, 640, 480, 1, 10, 479, ScreenPoint{10, 199}},
        PointCase{"Herc1", 720, 348, 720, 540, 1, 719, 270, ScreenPoint{719, 174}},
        // A window made larger (1920 x 1080): the picture 1280 x 960 centred,
        // a border of 320 across and 60 down.
        PointCase{"ResizedLeftEdge", 640, 480, 1920, 1080, 1, 320, 60, ScreenPoint{0, 0}},
        PointCase{"ResizedMiddle", 640, 480, 1920, 1080, 1, 960, 540, ScreenPoint{320, 240}},
        PointCase{"ResizedBorder", 640, 480, 1920, 1080, 1, 319, 500, std::nullopt},
        PointCase{"ResizedBelow", 640, 480, 1920, 1080, 1, 900, 1020, std::nullopt},
        // A window made smaller than the picture: the largest 4:3 rectangle.
        PointCase{"Shrunk", 640, 480, 320, 240, 1, 160, 120, ScreenPoint{320, 240}},
        // A drawing area twice as dense as the window's units.
        PointCase{"Dense", 640, 480, 640, 480, 2, 100, 100, ScreenPoint{100, 100}},
        PointCase{"Outside", 640, 480, 1280, 960, 1, -1, 5, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerToScreen, ClampedHoldsToThePictureEdges) {
  const PointerMap m = mapFor(640, 480, 1920, 1080);
  EXPECT_EQ(clampedScreenPointAt(m, 0, 0), (ScreenPoint{0, 0}));
  EXPECT_EQ(clampedScreenPointAt(m, 5000, -300), (ScreenPoint{639, 0}));
  EXPECT_EQ(clampedScreenPointAt(m, 960, 2000), (ScreenPoint{320, 479}));
}

TEST(PointerGestures, PressAndReleaseInPlaceIsAClickThenADoubleClick) {
  PointerGestures g;
  g.press(ScreenPoint{10, 20}, 20, 40);
  EXPECT_FALSE(g.motion(ScreenPoint{11, 20}, 22, 41).has_value()) << "within the threshold";
  EXPECT_EQ(g.release(ScreenPoint{11, 20}, 1), (MouseEvent{MouseKind::Click, 10, 20}));
  g.press(ScreenPoint{10, 20}, 20, 40);
  EXPECT_EQ(g.release(ScreenPoint{10, 20}, 2), (MouseEvent{MouseKind::DoubleClick, 10, 20}));
  g.press(ScreenPoint{10, 20}, 20, 40);
  EXPECT_EQ(g.release(ScreenPoint{10, 20}, 3), (MouseEvent{MouseKind::Click, 10, 20}));
}

TEST(PointerGestures, MotionWithTheButtonHeldIsADragUntilTheRelease) {
  PointerGestures g;
  EXPECT_FALSE(g.motion(ScreenPoint{5, 5}, 10, 10).has_value()) << "no button, no drag";
  g.press(ScreenPoint{100, 50}, 200, 100);
  MouseEvent going{MouseKind::Drag, 100, 50, 102, 50};
  going.dragging = true;
  EXPECT_EQ(g.motion(ScreenPoint{102, 50}, 204, 101), going);
  EXPECT_FALSE(g.motion(ScreenPoint{102, 50}, 205, 101).has_value()) << "the same screen pixel";
  EXPECT_EQ(g.release(ScreenPoint{130, 70}, 1), (MouseEvent{MouseKind::Drag, 100, 50, 130, 70}));
  EXPECT_FALSE(g.buttonHeld());
}

TEST(PointerGestures, APressOutsideThePictureIsIgnoredToItsRelease) {
  PointerGestures g;
  g.press(std::nullopt, 5, 5);
  EXPECT_FALSE(g.motion(ScreenPoint{50, 50}, 100, 100).has_value());
  EXPECT_FALSE(g.release(ScreenPoint{50, 50}, 1).has_value());
}

TEST(PointerGestures, LosingTheWindowEndsADragWhereItIs) {
  PointerGestures g;
  g.press(ScreenPoint{10, 10}, 20, 20);
  EXPECT_FALSE(g.cancel().has_value()) << "a click not yet made is dropped";
  g.press(ScreenPoint{10, 10}, 20, 20);
  ASSERT_TRUE(g.motion(ScreenPoint{40, 30}, 80, 60).has_value());
  EXPECT_EQ(g.cancel(), (MouseEvent{MouseKind::Drag, 10, 10, 40, 30}));
  EXPECT_FALSE(g.release(ScreenPoint{40, 30}, 1).has_value());
}

TEST(PointerGestures, WheelCarriesItsNotchesAndPlace) {
  const MouseEvent e = PointerGestures::wheel(ScreenPoint{3, 4}, -2);
  EXPECT_EQ(e.kind, MouseKind::Wheel);
  EXPECT_EQ(e.x, 3);
  EXPECT_EQ(e.y, 4);
  EXPECT_EQ(e.notches, -2);
}

}  // namespace
}  // namespace tl
