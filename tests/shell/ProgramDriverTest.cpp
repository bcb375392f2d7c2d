// The program driver: start-up, the per-graph reset and what a cycle leaves.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "graphin/PageLayout.h"
#include "labels/LabelList.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

TEST(StartUp, SetsTheFlagsAndTheDefaultOriginProcedure) {
  Rig rig;
  Session& s = rig.s();
  s.state.firstPass = false;
  s.state.graphicsStarted = true;
  s.state.defaultSetoriginText.clear();
  startUp(s);
  EXPECT_TRUE(s.state.firstPass);
  EXPECT_FALSE(s.state.graphicsStarted);
  EXPECT_EQ(s.state.defaultSetoriginText.size(), 191u);
  EXPECT_EQ(s.state.defaultSetoriginText.substr(0, 70),
            "/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\r\n");
}

// A session as a finished graph leaves it: every reset value changed.
void dirty(Session& s) {
  s.state.lastKey = 68;
  s.state.quitProgram = true;
  s.state.endGraph = true;
  s.state.firstPass = true;
  s.state.graphSaved = false;
  s.copyblock.copyblockHidden = false;
  s.copyblock.copyblockFresh = false;
  s.layout.originX = 1000;
  s.layout.rotated = false;
  s.state.setoriginText = "/setorigin { } def";
  s.state.barY = 1;
  s.labels.scratchLabel.pointSize = 36;
  s.labels.scratchLabel.x = 7;
  s.labels.scratchLabel.y = 9;
  s.labels.scratchLabel.direction = 1;
  s.labels.scratchLabel.charSize = 4;
  s.state.labelScreenFont = 1;
  s.state.newLabelBackground = 1;
  s.state.trailerText.clear();
  s.state.defaultFontLine.clear();
  s.state.currentFontLine = "/font0 /Times-Roman findfont 100 scalefont def";
  s.labels.deletedFull = true;
  s.graph.scanPos = 500;
}

TEST(PerGraphReset, GivesEveryValueItsStartWithNoInputFile) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  dirty(s);
  perGraphReset(s);

  const ProgramState& st = s.state;
  EXPECT_EQ(st.lastKey, 0);
  EXPECT_FALSE(st.quitProgram);
  EXPECT_FALSE(st.endGraph);
  EXPECT_FALSE(st.firstPass);
  EXPECT_TRUE(st.graphSaved);
  EXPECT_TRUE(s.copyblock.copyblockHidden);
  EXPECT_TRUE(s.copyblock.copyblockFresh);
  EXPECT_EQ(s.graph.bufferSize, 0);
  EXPECT_EQ(s.layout.originX, 7375);
  EXPECT_EQ(s.layout.originY, 1500);
  EXPECT_EQ(s.layout.bboxRight, 612);
  EXPECT_EQ(s.layout.bboxTop, 792);
  EXPECT_TRUE(s.layout.rotated);
  EXPECT_EQ(st.setoriginText, st.defaultSetoriginText);
  EXPECT_EQ(st.barY, 5100);
  EXPECT_EQ(s.labels.scratchLabel.pointSize, 20);
  EXPECT_EQ(s.labels.scratchLabel.x, 100);
  EXPECT_EQ(s.labels.scratchLabel.y, 100);
  EXPECT_EQ(s.labels.scratchLabel.direction, 0);
  EXPECT_EQ(s.labels.scratchLabel.charSize, 0);
  EXPECT_EQ(s.labels.scratchLabel.next, nullptr);
  EXPECT_EQ(st.labelScreenFont, 3);
  EXPECT_EQ(st.newLabelBackground, 0);
  EXPECT_EQ(st.trailerText, "showpage grestore \r\nrestore\r\n%%Trailer\r\n\x04");
  EXPECT_EQ(st.defaultFontLine, "/font0 /Helvetica-Bold findfont 181 scalefont def");
  EXPECT_EQ(st.currentFontLine, st.defaultFontLine);
  EXPECT_EQ(s.labels.head, nullptr);
  EXPECT_EQ(s.labels.cursor, nullptr);
  EXPECT_EQ(s.labels.selectedLabel, nullptr);
  EXPECT_FALSE(s.labels.deletedFull);
  EXPECT_EQ(s.labels.deletedLabel.next, nullptr);
  EXPECT_EQ(s.graph.scanPos, 1);
}

TEST(PerGraphReset, SetsTheTextStyleOfATwentyPointLabel) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.map.screenFactorX = 1;
  s.map.screenFactorY = 1;
  perGraphReset(s);
  EXPECT_EQ(s.textMultX, 57);
  EXPECT_EQ(s.textMultY, 45);
  const TextSettings& t = s.gfx.textSettings();
  EXPECT_EQ(t.font, kSansSerifFont);
  EXPECT_EQ(t.direction, kHorizDir);
  EXPECT_EQ(t.charSize, 0);
  EXPECT_EQ(t.horiz, HJustify::Left);
  EXPECT_EQ(t.vert, VJustify::Bottom);
}

TEST(PerGraphReset, VerticalScreenFactorThreeGivesMultiplierFifteen) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.map.screenFactorX = 1;
  s.map.screenFactorY = 3;
  perGraphReset(s);
  EXPECT_EQ(s.textMultY, 15);
}

TEST(PerGraphReset, VgFormatPutsTheBarBelowTheOrigin) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.state.inputName = "graph.ps";
  s.state.vgFormat = true;
  s.layout = kDefaultPageLayout;
  perGraphReset(s);
  EXPECT_EQ(s.state.barY, 5625);
}

TEST(PerGraphReset, KeepsTheLoadedGraphsLayoutAndOrigin) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.state.inputName = "graph.ps";
  s.layout.originX = 1000;
  s.layout.rotated = false;
  s.state.setoriginText = "/setorigin { 1 inch 1 inch translate } def";
  s.state.barY = 4000;
  perGraphReset(s);
  EXPECT_EQ(s.layout.originX, 1000);
  EXPECT_FALSE(s.layout.rotated);
  EXPECT_EQ(s.state.setoriginText, "/setorigin { 1 inch 1 inch translate } def");
  EXPECT_EQ(s.state.barY, 4000);
}

TEST(PerGraphReset, NewLabelSizeAndStyleCarryOverButBackgroundDoesNot) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.labels.newLabelPointSize = 12;
  s.labels.newLabelFontStyle = 0;
  s.state.newLabelBackground = 1;
  perGraphReset(s);
  EXPECT_EQ(s.labels.newLabelPointSize, 12);
  EXPECT_EQ(s.labels.newLabelFontStyle, 0);
  EXPECT_EQ(s.state.newLabelBackground, 0);
  Label fresh;
  initLabel(s, fresh);
  EXPECT_EQ(fresh.pointSize, 12);
  EXPECT_EQ(fresh.fontStyle, 0);
  EXPECT_EQ(fresh.background, 0);
}

TEST(PerGraphReset, ReleasesLabelsStillLinkedInsteadOfLeakingThem) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  insertLabel(s.labels);
  s.labels.selectedLabel = insertLabel(s.labels);
  perGraphReset(s);
  EXPECT_EQ(s.labels.head, nullptr);
  EXPECT_EQ(s.labels.selectedLabel, nullptr);
  EXPECT_EQ(labelCount(s.labels), 0);
}

}  // namespace
}  // namespace tl
