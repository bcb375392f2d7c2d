// The page layout screen on a VGA screen (640 x 480, console lines of 16
// pixels): the sheet's scale, the margins, moving, centring, the orientation
// switch, and the origin and bounding box it leaves in the PageLayout.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GraphGen.h"
#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/Layout.h"
#include "platform/ProgramExit.h"
#include "shell/ProgramDriver.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::Rig;


// The margins line as the trace shows it: each field of 8 at columns 10, 20, 30, 40.
std::vector<std::string> marginsTrace(const char* l, const char* t, const char* r, const char* b) {
  return {"goto 10 3", std::string("text \"") + l + "\"", "goto 20 3", std::string("text \"") + t + "\"",
          "goto 30 3", std::string("text \"") + r + "\"", "goto 40 3", std::string("text \"") + b + "\""};
}

// Runs the layout screen; true when it returned, false when the key script
// ran out while the screen was still up (its drawing is then still there).
bool runLayout(Rig& rig) {
  try {
    layoutScreen(rig.s());
    return true;
  } catch (const ProgramExit&) {
    return false;
  }
}

struct Started {
  explicit Started(std::string_view keys) : rig(keys) { rig.startDisplay(); }
  Session& s() { return rig.s(); }
  Rig rig;
};

TEST(LayoutView, LandscapeSheetOnVga) {
  const LayoutView v = layoutViewFor(639, 479, 16, PageLayout{});
  EXPECT_EQ(v.paper.left, 32);
  EXPECT_EQ(v.paper.top, 1);
  EXPECT_EQ(v.paper.width, 575);
  EXPECT_EQ(v.paper.height, 428);
  EXPECT_EQ(v.paper.right, 607);
  EXPECT_EQ(v.paper.bottom, 429);
  EXPECT_EQ(v.paperWidth, 11000);
  EXPECT_EQ(v.paperHeight, 8500);
  EXPECT_EQ(v.shownOriginX, 1500);
  EXPECT_EQ(v.shownOriginY, 1125);
}

TEST(LayoutView, PortraitSheetIsCentredAndNarrower) {
  PageLayout portrait;
  portrait.rotated = false;
  portrait.originX = 1500;
  portrait.originY = 3625;
  const LayoutView v = layoutViewFor(639, 479, 16, portrait);
  EXPECT_EQ(v.paper.width, 309);
  EXPECT_EQ(v.paper.left, 165);
  EXPECT_EQ(v.paper.height, 428);
  EXPECT_EQ(v.paperWidth, 8500);
  EXPECT_EQ(v.paperHeight, 11000);
  EXPECT_EQ(v.shownOriginX, 1500);
  EXPECT_EQ(v.shownOriginY, 3625);
}

TEST(LayoutView, MarginsOfTheDefaultLayout) {
  const LayoutView v = layoutViewFor(639, 479, 16, PageLayout{});
  const Margins m = marginsOf(v, Copyblock{});
  EXPECT_EQ(m.left, 1500);
  EXPECT_EQ(m.top, 1125);
  EXPECT_EQ(m.right, 1000);
  EXPECT_EQ(m.bottom, 1125);
}

TEST(LayoutScreen, EnterAndLeaveKeepsTheDefaultPlaceAndSetsTheBox) {
  Started t("Esc");
  ASSERT_TRUE(runLayout(t.rig));
  const PageLayout& l = t.s().doc.layout;
  EXPECT_EQ(l.bboxLeft, 81);
  EXPECT_EQ(l.bboxBottom, 108);
  EXPECT_EQ(l.bboxRight, 531);
  EXPECT_EQ(l.bboxTop, 720);
  EXPECT_EQ(l.bboxWidth, 450);
  EXPECT_EQ(l.bboxHeight, 612);
  EXPECT_EQ(l.originX, 7375);
  EXPECT_EQ(l.originY, 1500);
  EXPECT_TRUE(l.rotated);
  EXPECT_FALSE(l.layoutChanged);
  EXPECT_TRUE(t.s().state.graphSaved);
  std::vector<std::string> want = {
      "clear", "text \"F8 change to portrait            <HOME> center graph           <ESC> quit\"",
      "goto 1 2", "text \"margins:    left       top      right    bottom\\r\\n(inches)\"",
      "goto 1 3"};
  for (auto& line : marginsTrace("   1.500", "   1.125", "   1.000", "   1.125")) want.push_back(line);
  want.push_back("key Esc");
  EXPECT_TRUE(traceHasInOrder(t.rig, want)) << t.rig.traceText();
}

TEST(LayoutScreen, BoxSumsWrapInSixteenBitsBeforeTheyBecomePoints) {
  // 1500 + 32000 mils wraps to -32036, which is -2307 points; the box is then
  // put in order.
  Started t("Esc");
  Copyblock& cb = t.s().doc.copyblock;
  cb.right = 32000;
  cb.width = 32000;
  ASSERT_TRUE(runLayout(t.rig));
  const PageLayout& l = t.s().doc.layout;
  EXPECT_EQ(l.bboxLeft, 81);
  EXPECT_EQ(l.bboxBottom, -2307);
  EXPECT_EQ(l.bboxRight, 531);
  EXPECT_EQ(l.bboxTop, 108);
}

TEST(LayoutScreen, LeavingRemovesSheetAndBoxFromTheGraphArea) {
  Started t("Right Esc");
  ASSERT_TRUE(runLayout(t.rig));
  const int bottom = t.s().state.graphBottom - 1;
  EXPECT_EQ(test::countColour(t.rig.fb, 0, 0, 0, 639, bottom), 640 * (bottom + 1));
  EXPECT_EQ(t.s().gfx.writeMode(), WriteMode::Copy);
}

TEST(LayoutScreen, SheetInWhiteAndGraphBoxInYellowWhileShown) {
  Started t("");
  ASSERT_FALSE(runLayout(t.rig));
  const Framebuffer& fb = t.rig.fb;
  // The sheet: three pixels thick around (32, 1)-(607, 429).
  EXPECT_EQ(fb.at(300, 1), 15);
  EXPECT_EQ(fb.at(32, 200), 15);
  EXPECT_EQ(fb.at(607, 200), 15);
  EXPECT_EQ(fb.at(300, 429), 15);
  // The graph box: mils 1500..10000 across, 1125..7375 up from the sheet's corner.
  EXPECT_EQ(fb.at(110, 200), 14);
  EXPECT_EQ(fb.at(555, 200), 14);
  EXPECT_EQ(fb.at(300, 58), 14);
  EXPECT_EQ(fb.at(300, 372), 14);
  EXPECT_EQ(fb.at(300, 200), 0);
}

TEST(LayoutScreen, HomeCentresTheDefaultCopyblock) {
  Started t("Home Esc");
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_TRUE(traceHasInOrder(t.rig, marginsTrace("   1.250", "   1.125", "   1.250", "   1.125")))
      << t.rig.traceText();
  EXPECT_EQ(t.s().doc.layout.originY, 1250);
  EXPECT_EQ(t.s().doc.layout.originX, 7375);
  EXPECT_TRUE(t.s().doc.layout.layoutChanged);
  EXPECT_FALSE(t.s().state.graphSaved);
}

TEST(LayoutScreen, F8ToPortraitKeepsLeftAndTopMargins) {
  Started t("F8 Esc");
  ASSERT_TRUE(runLayout(t.rig));
  const PageLayout& l = t.s().doc.layout;
  EXPECT_FALSE(l.rotated);
  EXPECT_EQ(l.originX, 1500);
  EXPECT_EQ(l.originY, 3625);
  EXPECT_TRUE(traceHasInOrder(
      t.rig, {"text \"F8 change to landscape           <HOME> center graph           <ESC> quit\"", "goto 10 3",
              "text \"   1.500\"", "goto 20 3", "text \"   1.125\"", "goto 30 3", "text \"  -1.500\"", "goto 40 3",
              "text \"   3.625\""}))
      << t.rig.traceText();
  EXPECT_EQ(l.bboxLeft, 108);
  EXPECT_EQ(l.bboxBottom, 261);
  EXPECT_EQ(l.bboxRight, 720);
  EXPECT_EQ(l.bboxTop, 711);
  EXPECT_FALSE(t.s().state.graphSaved);
}

TEST(LayoutScreen, F8TwiceReturnsToTheLandscapePlace) {
  Started t("F8 F8 Esc");
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_TRUE(t.s().doc.layout.rotated);
  EXPECT_EQ(t.s().doc.layout.originX, 7375);
  EXPECT_EQ(t.s().doc.layout.originY, 1500);
  EXPECT_EQ(t.s().doc.layout.bboxLeft, 81);
  EXPECT_EQ(t.s().doc.layout.bboxTop, 720);
}

struct StepCase {
  const char* keys;
  int16_t originX, originY;
};

class LayoutSteps : public ::testing::TestWithParam<StepCase> {};

// Half a pixel is 10 mils across and 10 up on the landscape VGA sheet.
TEST_P(LayoutSteps, MoveTheOriginByHalfPixels) {
  Started t(GetParam().keys);
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_EQ(t.s().doc.layout.originX, GetParam().originX);
  EXPECT_EQ(t.s().doc.layout.originY, GetParam().originY);
  EXPECT_EQ(t.rig.fe->keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, LayoutSteps,
                         ::testing::Values(StepCase{"Right Esc", 7375, 1510}, StepCase{"Left Left Esc", 7375, 1480},
                                           StepCase{"Ctrl-Right Esc", 7375, 1600},
                                           StepCase{"Ctrl-Left Esc", 7375, 1400},
                                           // Up raises the box: the origin moves toward the top edge.
                                           StepCase{"Up Esc", 7365, 1500}, StepCase{"Down Esc", 7385, 1500},
                                           StepCase{"PgUp Esc", 7275, 1500}, StepCase{"PgDn Esc", 7475, 1500},
                                           // A letter that shares its value with a scan code moves nothing.
                                           StepCase{"gap 0 Right M gap 200 Esc", 7375, 1510},
                                           // Keys piled up while drawing count once: the last one.
                                           StepCase{"gap 0 Right Right Right Right gap 200 Esc", 7375, 1520},
                                           // An Escape typed during the move ends it and leaves the screen.
                                           StepCase{"gap 0 Right Esc", 7375, 1510},
                                           StepCase{"Right gap 40 Esc", 7375, 1510}));

TEST(LayoutScreen, PortraitStepsAreFourteenAndThirteenMils) {
  Started t("F8 Right Up Esc");
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_EQ(t.s().doc.layout.originX, 1514);
  EXPECT_EQ(t.s().doc.layout.originY, 3638);
}

TEST(LayoutScreen, MovingOffTheSheetGivesNegativeMargins) {
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "Ctrl-Left ";
  Started t(keys + "Esc");
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_EQ(t.s().doc.layout.originY, -500);
  EXPECT_TRUE(traceHasInOrder(t.rig, marginsTrace("  -0.500", "   1.125", "   3.000", "   1.125")))
      << t.rig.traceText();
}

TEST(LayoutScreen, VgHomeOnLandscapeTiesTheOriginToTheBar) {
  Started t("Home Esc");
  Session& s = t.s();
  s.doc.vgFormat = true;
  placeCopyblock(s);  // the VG copyblock: left -250, bottom 7375 - 7130
  ASSERT_EQ(s.doc.copyblock.left, -250);
  ASSERT_EQ(s.doc.copyblock.bottom, 245);
  s.doc.layout.originX = 7000;
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_EQ(s.doc.layout.originX, 245 + 7130);
  EXPECT_EQ(s.doc.layout.originY, 1500);
  EXPECT_EQ(s.state.barY, 245 + 7130 - 1750);
  EXPECT_NE(findLogoLabel(s), nullptr);
  EXPECT_EQ(labelCount(s.doc.labels), 1);
}

TEST(LayoutScreen, VgHomeOnPortraitCentresPlainlyAndPlacesBarAndLogoOnTheSheet) {
  Started t("F8 Home Esc");
  Session& s = t.s();
  s.doc.vgFormat = true;
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_FALSE(s.doc.layout.rotated);
  EXPECT_EQ(s.doc.layout.originX, 0);     // 4250 - (0 + 4250)
  EXPECT_EQ(s.doc.layout.originY, 2375);  // 5500 - (0 + 3125)
  // Bar 1.75 inches under the top of the 11-inch sheet; logo 0.75 inch above
  // its bottom, 3.8 inches from its left edge: in the frame, less the origin.
  EXPECT_EQ(s.state.barY, 11000 - 1750 - 2375);
  const Label* logo = findLogoLabel(s);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(labelCount(s.doc.labels), 1);
  const MilsPoint at = labelMils(s.doc.frame, *logo);
  EXPECT_NEAR(at.x, 3800, 20);
  EXPECT_NEAR(at.y, 750 - 2375, 20);
}

TEST(LayoutScreen, LaterVisitsClearGraphSavedOnceChanged) {
  Started t("Right Esc Esc");
  ASSERT_TRUE(runLayout(t.rig));
  t.s().state.graphSaved = true;
  ASSERT_TRUE(runLayout(t.rig));
  EXPECT_FALSE(t.s().state.graphSaved);
}

// The whole program: F8 and Escape, then a save; the written file carries
// the box and the origin.
TEST(LayoutScreen, SavedFileCarriesTheLaidOutBoundingBox) {
  const std::string path = test::tempDir() + "/plot.lips";
  test::writeFile(path, gen::makeGraph(gen::Family::Lips, 3000));
  Rig rig("F8 Home Esc F10 Enter Enter y Enter F10 q");
  rig.s().state.haveCommandLineName = true;
  rig.s().state.commandLineName = path;
  int code = -1;
  try {
    code = runProgram(rig.s());
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0) << rig.traceText();
  const std::string written = test::readFile(path);
  // Centred: margins of 1.25 inches across, the box 81 90 531 702 points.
  EXPECT_NE(written.find("%%BoundingBox: 81  90  531  702\r\n"), std::string::npos) << written.substr(0, 400);
  EXPECT_NE(written.find("/setorigin {  7.375 inch  1.250 inch translate"), std::string::npos);
}

}  // namespace
}  // namespace tl
