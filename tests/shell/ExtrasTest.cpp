// The extras menu on a VGA screen (640 x 480): expand around the viewpoint
// box, contract, the zoom bound, rotating the selected label and switching
// the VG format. The map starts at zoom 1 with viewX 319, viewY 231 and the
// same centre offsets (screenMaxY is 479 - 16).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "platform/ProgramExit.h"
#include "shell/Extras.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::Rig;


struct Started {
  explicit Started(std::string_view keys) : rig(keys) { rig.startDisplay(); }
  Session& s() { return rig.s(); }
  ScreenMap& map() { return rig.s().map; }
  // Runs the menu `times` times; false when the key script ran out.
  bool menu(int times = 1) {
    try {
      for (int i = 0; i < times; ++i) extrasMenu(rig.s());
      return true;
    } catch (const ProgramExit&) {
      return false;
    }
  }
  Rig rig;
};

TEST(Extras, MenuLegendAndLeavingWithEscape) {
  Started t("x Esc");
  ASSERT_TRUE(t.menu());
  EXPECT_NE(t.rig.traceText().find("text \"F1 expand    F2 contract    F5 rotate label           F10 VG Format\""),
            std::string::npos);
  EXPECT_EQ(t.map().zoom, 1);
}

TEST(Extras, ExpandThenEscapeKeepsZoomAndPicture) {
  Started t("F1 Right Esc");
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(t.map().zoom, 1);
  EXPECT_EQ(t.map().viewX, 319);
  EXPECT_EQ(t.map().centreX, 319);
  EXPECT_NE(t.rig.traceText().find(
                "text \"move crosshairs to new viewpoint.  <ENTER> to change, <ESC> to quit\""),
            std::string::npos);
  // The box is gone again.
  EXPECT_EQ(test::countColour(t.rig.fb, 0, 0, 0, 639, t.s().state.graphBottom - 1),
            640 * t.s().state.graphBottom);
}

TEST(Extras, ExpandAtTheCentreHalvesTheOffsets) {
  Started t("F1 Enter");
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(t.map().zoom, 2);
  EXPECT_EQ(t.map().viewX, 319);
  EXPECT_EQ(t.map().viewY, 231);
  EXPECT_EQ(t.map().centreX, 159);
  EXPECT_EQ(t.map().centreY, 115);
}

TEST(Extras, TheViewpointBoxIsDrawnInYellowWhileChosen) {
  Started t("F1");
  ASSERT_FALSE(t.menu());
  // Corners (159, 119) and (478, 358): a quarter of the screen in from each side.
  const Framebuffer& fb = t.rig.fb;
  EXPECT_EQ(fb.at(300, 119), 14);
  EXPECT_EQ(fb.at(300, 358), 14);
  EXPECT_EQ(fb.at(159, 200), 14);
  EXPECT_EQ(fb.at(478, 200), 14);
  EXPECT_EQ(fb.at(300, 200), 0);
}

struct ViewCase {
  const char* keys;
  int16_t viewX, viewY;
};

class ViewpointMoves : public ::testing::TestWithParam<ViewCase> {};

// The first expand (box at the centre) brings zoom 2; the second moves the box.
TEST_P(ViewpointMoves, MoveTheViewpointByTheOffsetOverTheZoom) {
  Started t(std::string("F1 Enter F1 ") + GetParam().keys + " Enter");
  ASSERT_TRUE(t.menu(2));
  EXPECT_EQ(t.map().zoom, 4);
  EXPECT_EQ(t.map().viewX, GetParam().viewX);
  EXPECT_EQ(t.map().viewY, GetParam().viewY);
  EXPECT_EQ(t.rig.fe->keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewpointMoves,
    ::testing::Values(ViewCase{"Ctrl-Right", 324, 231},  // 10 pixels at zoom 2: 5
                      ViewCase{"Right", 319, 231},       // 1 pixel at zoom 2: 0
                      ViewCase{"Right Right", 320, 231}, ViewCase{"Ctrl-Left Left", 314, 231},  // -11 div 2 is -5
                      ViewCase{"PgDn Down Down", 319, 237}, ViewCase{"PgUp", 319, 226},
                      ViewCase{"Ctrl-Right Home", 319, 231},
                      // Piled-up keys count once: the first and the last of the pile.
                      ViewCase{"gap 0 Ctrl-Right Ctrl-Right Ctrl-Right gap 200", 329, 231},
                      // A letter sharing its value with a scan code moves nothing.
                      ViewCase{"gap 0 Ctrl-Right t gap 200", 324, 231}));

TEST(Extras, TheBoxMovesWithoutLimits) {
  std::string keys = "F1 ";
  for (int i = 0; i < 30; ++i) keys += "Ctrl-Right PgUp ";
  Started t(keys + "Enter");
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(t.map().viewX, 319 + 300);
  EXPECT_EQ(t.map().viewY, 231 - 300);
}

TEST(Extras, ExpandTwiceAndContractTwice) {
  Started t("F1 Enter F1 Enter F2 F2");
  ASSERT_TRUE(t.menu(4));
  EXPECT_EQ(t.map().zoom, 1);
  EXPECT_EQ(t.map().centreX, 316);  // 319 -> 159 -> 79 -> 158 -> 316
  EXPECT_EQ(t.map().centreY, 228);  // 231 -> 115 -> 57 -> 114 -> 228
}

TEST(Extras, ContractAtZoomOneCentresOnTheWholeScreen) {
  Started t("F1 Ctrl-Right Enter F2 F2");
  ASSERT_TRUE(t.menu(3));
  EXPECT_EQ(t.map().zoom, 1);
  EXPECT_EQ(t.map().viewX, 319);
  EXPECT_EQ(t.map().centreX, 319);
  // GetMaxY div 2, not screenMaxY div 2.
  EXPECT_EQ(t.map().viewY, 239);
  EXPECT_EQ(t.map().centreY, 239);
}

TEST(Extras, ExpandStopsAtTheLargestZoom) {
  Started t("F1 Enter F1 Enter F1 Enter F1 Enter F1");
  ASSERT_TRUE(t.menu(5));
  EXPECT_EQ(t.map().zoom, kMaxZoom);
  EXPECT_EQ(countLine(t.rig, "beep"), 1);
  EXPECT_EQ(t.map().centreX, 19);  // 319 -> 159 -> 79 -> 39 -> 19
}

Label* addSelectedLabel(Session& s, const char* text) {
  Label* l = insertLabel(s.doc.labels);
  initLabel(s, *l);
  l->text = text;
  l->x = 200;
  l->y = 200;
  s.editor.selectedLabel = l;
  reloadScratch(s.editor);
  return l;
}

TEST(Extras, RotateTurnsTheSelectedLabelAndMakesItOpaque) {
  Started t("F5 F5");
  Label* l = addSelectedLabel(t.s(), "Turn");
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(l->direction, 1);
  EXPECT_EQ(l->background, 1);
  EXPECT_EQ(t.s().editor.scratchLabel.direction, 1);
  EXPECT_FALSE(t.s().state.graphSaved);
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(l->direction, 0);
  EXPECT_EQ(l->background, 1);
}

TEST(Extras, RotateWithoutASelectionDoesNothing) {
  Started t("F5");
  ASSERT_TRUE(t.menu());
  EXPECT_TRUE(t.s().state.graphSaved);
}

TEST(Extras, VgFormatShowsTheCopyblockPlacedForIt) {
  Started t("F10");
  ASSERT_TRUE(t.menu());
  Session& s = t.s();
  EXPECT_TRUE(s.doc.vgFormat);
  EXPECT_FALSE(s.editor.copyblockHidden);
  EXPECT_EQ(s.doc.copyblock.left, -250);
  EXPECT_EQ(s.doc.copyblock.bottom, 7375 - 7130);
  EXPECT_EQ(s.doc.copyblock.width, 8500);
  EXPECT_FALSE(s.state.graphSaved);
  EXPECT_NE(findLogoLabel(s), nullptr);
  // The frame is drawn in yellow: its lower-left corner at mils (-250, 245).
  int16_t x = s.doc.copyblock.left, y = s.doc.copyblock.top;
  milsToScreen(s.map, x, y);
  EXPECT_EQ(t.rig.fb.at(x, y + 5), 14);
}

TEST(Extras, VgFormatTwiceLeavesTheFrameShownAndTheGraphUnsaved) {
  Started t("F10 F10");
  ASSERT_TRUE(t.menu(2));
  Session& s = t.s();
  EXPECT_FALSE(s.doc.vgFormat);
  EXPECT_FALSE(s.editor.copyblockHidden);
  EXPECT_EQ(s.doc.copyblock.left, 0);
  EXPECT_FALSE(s.state.graphSaved);
  EXPECT_EQ(findLogoLabel(s), nullptr);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The cursor keys in the menu move the view: arrows by a tenth of what the
// graph area shows (639 x 463 unzoomed pixels at zoom 1), the ten-step keys
// by half of it; the menu stays open until Esc.
struct ViewMove {
  const char* keys;
  int zoom;
  int dx, dy;
};

TEST(ExtrasView, CursorKeysMoveTheViewByPartsOfTheGraphArea) {
  const ViewMove moves[] = {
      {"Right Esc", 1, 63, 0},
      {"Down Down Esc", 1, 0, 2 * 46},
      {"Left Up Esc", 1, -63, -46},
      {"Ctrl-Right Esc", 1, 319, 0},
      {"PgUp Esc", 1, 0, -231},
      {"Right Esc", 4, 15, 0},
      {"PgDn Esc", 4, 0, 57},
  };
  for (const ViewMove& m : moves) {
    SCOPED_TRACE(m.keys);
    Started t(m.keys);
    t.map().zoom = static_cast<int16_t>(m.zoom);
    const int x = t.map().viewX, y = t.map().viewY;
    ASSERT_TRUE(t.menu());
    EXPECT_EQ(t.map().viewX - x, m.dx);
    EXPECT_EQ(t.map().viewY - y, m.dy);
    EXPECT_EQ(t.map().zoom, m.zoom);
  }
}

TEST(ExtrasView, TheViewStopsOneScreenBeyondTheSheetAndHomeBringsItBack) {
  std::string keys;
  for (int i = 0; i < 60; ++i) keys += "PgUp Ctrl-Left ";
  Started t(keys + "Esc");
  t.s().state.inputName = "graph.ps";
  ASSERT_TRUE(t.menu());
  const int16_t stoppedX = t.map().viewX, stoppedY = t.map().viewY;
  // The default landscape sheet: its top edge is 7375 mils above the
  // origin's frame y 0 and its left edge 1500 mils left of the origin.
  int16_t left = -1500, top = 7375;
  milsToUnzoomed(t.s().doc.frame, left, top);
  EXPECT_EQ(stoppedX, left - t.map().screenMaxX);
  EXPECT_EQ(stoppedY, top - t.map().screenMaxY);

  Started back(keys + "Home Esc");
  const int16_t startX = back.map().viewX, startY = back.map().viewY;
  ASSERT_TRUE(back.menu());
  EXPECT_EQ(back.map().viewX, startX);
  EXPECT_EQ(back.map().viewY, startY);
}

TEST(ExtrasView, MovingTheViewChangesNeitherLabelsNorPage) {
  Started t("Right Right PgDn Esc");
  t.s().editor.newLabelPointSize = 20;
  Label* l = insertLabel(t.s().doc.labels);
  l->text = "kept";
  l->x = 200;
  l->y = 150;
  const PageLayout layout = t.s().doc.layout;
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(l->x, 200);
  EXPECT_EQ(l->y, 150);
  EXPECT_EQ(t.s().doc.layout.originX, layout.originX);
  EXPECT_EQ(t.s().doc.layout.originY, layout.originY);
}

}  // namespace
}  // namespace tl
