// The program driver: start-up, the per-graph reset and what a cycle leaves.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "document/PageLayout.h"
#include "labels/WorkingCopy.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

// Each flag starts at the opposite of its expected value, so the test fails unless startUp writes
// both firstPass and graphicsStarted.
TEST(StartUp, SetsTheFlags) {
  Rig rig;
  Session& s = rig.s();
  s.state.firstPass = false;
  s.state.graphicsStarted = true;
  startUp(s);
  EXPECT_TRUE(s.state.firstPass);
  EXPECT_FALSE(s.state.graphicsStarted);
}

// A session as a finished graph leaves it: every reset value changed.
void dirty(Session& s) {
  // Every value here differs from what perGraphReset gives, so a field that the reset skips keeps
  // its dirty value and fails its check in the test below.
  s.state.lastKey = 68;
  s.state.quitProgram = true;
  s.state.endGraph = true;
  s.state.firstPass = true;
  s.state.graphSaved = false;
  s.editor.copyblockHidden = false;
  s.editor.copyblockFresh = false;
  s.doc.layout.originX = 1000;
  s.doc.layout.rotated = false;
  s.doc.setoriginText = "/setorigin { } def";
  s.state.barY = 1;
  s.editor.scratchLabel.pointSize = 36;
  s.editor.scratchLabel.x = 7;
  s.editor.scratchLabel.y = 9;
  s.editor.scratchLabel.direction = 1;
  s.editor.scratchLabel.charSize = 4;
  s.state.labelScreenFont = 1;
  s.state.newLabelBackground = 1;
  // The trailer is emptied so the reset has to rebuild all of it, not just leave it in place.
  s.doc.trailerText.clear();
  s.doc.fontLine = "/font0 /Times-Roman findfont 100 scalefont def";
  s.editor.deletedFull = true;
  s.doc.graph.scanPos = 500;
}

// No inputName is set, so the reset installs the default page layout and origin rather than
// keeping a loaded graph's.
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
  EXPECT_TRUE(s.editor.copyblockHidden);
  EXPECT_TRUE(s.editor.copyblockFresh);
  EXPECT_EQ(s.doc.graph.lastPos(), 0);
  // The origin is stored in thousandths of an inch: 7375 and 1500 appear in the setorigin text as
  // 7.375 inch and 1.5 inch.
  EXPECT_EQ(s.doc.layout.originX, 7375);
  EXPECT_EQ(s.doc.layout.originY, 1500);
  EXPECT_EQ(s.doc.layout.bboxRight, 612);
  EXPECT_EQ(s.doc.layout.bboxTop, 792);
  EXPECT_TRUE(s.doc.layout.rotated);
  // Only the 70 bytes of the first line, up to its CR LF, are compared; the size check covers the
  // rest of the 191-byte text.
  EXPECT_EQ(s.doc.setoriginText.size(), 191u);
  EXPECT_EQ(s.doc.setoriginText.substr(0, 70),
            "/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\r\n");
  EXPECT_EQ(st.barY, 5100);
  EXPECT_EQ(s.editor.scratchLabel.pointSize, 20);
  EXPECT_EQ(s.editor.scratchLabel.x, 100);
  EXPECT_EQ(s.editor.scratchLabel.y, 100);
  EXPECT_EQ(s.editor.scratchLabel.direction, 0);
  EXPECT_EQ(s.editor.scratchLabel.charSize, 0);
  EXPECT_EQ(s.editor.scratchLabel.next, nullptr);
  EXPECT_EQ(st.labelScreenFont, 3);
  EXPECT_EQ(st.newLabelBackground, 0);
  // The trailer ends with CR LF line ends and one final control byte.
  EXPECT_EQ(s.doc.trailerText, "showpage grestore \r\nrestore\r\n%%Trailer\r\n\x04");
  EXPECT_EQ(s.doc.fontLine, "/font0 /Helvetica-Bold findfont 181 scalefont def");
  EXPECT_EQ(s.doc.labels.head, nullptr);
  EXPECT_EQ(s.editor.cursor, nullptr);
  EXPECT_EQ(s.editor.selectedLabel, nullptr);
  EXPECT_FALSE(s.editor.deletedFull);
  EXPECT_EQ(s.editor.deletedLabel.next, nullptr);
  // Starting from 500, the scan position goes back to 1, not 0, while lastPos goes to 0.
  EXPECT_EQ(s.doc.graph.scanPos, 1);
}

// With both screen factors at 1, the text multipliers come out as 57 across and 45 down.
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

// The vertical multiplier is divided by the factor: 45 / 3 gives 15.
TEST(PerGraphReset, VerticalScreenFactorThreeGivesMultiplierFifteen) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.map.screenFactorX = 1;
  s.map.screenFactorY = 3;
  perGraphReset(s);
  EXPECT_EQ(s.textMultY, 15);
}

// With vgFormat and the default layout, the bar sits at 5625 instead of the 5100 used when there
// is no file.
TEST(PerGraphReset, VgFormatPutsTheBarBelowTheOrigin) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.state.inputName = "graph.ps";
  s.doc.vgFormat = true;
  s.doc.layout = kDefaultPageLayout;
  perGraphReset(s);
  EXPECT_EQ(s.state.barY, 5625);
}

// With an input name, the reset leaves the layout, origin text and bar position as the loaded
// graph set them.
TEST(PerGraphReset, KeepsTheLoadedGraphsLayoutAndOrigin) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.state.inputName = "graph.ps";
  s.doc.layout.originX = 1000;
  s.doc.layout.rotated = false;
  s.doc.setoriginText = "/setorigin { 1 inch 1 inch translate } def";
  s.state.barY = 4000;
  perGraphReset(s);
  EXPECT_EQ(s.doc.layout.originX, 1000);
  EXPECT_FALSE(s.doc.layout.rotated);
  EXPECT_EQ(s.doc.setoriginText, "/setorigin { 1 inch 1 inch translate } def");
  EXPECT_EQ(s.state.barY, 4000);
}

// Size and style are kept for the next graph and reach new labels through initLabel; the
// background goes back to 0.
TEST(PerGraphReset, NewLabelSizeAndStyleCarryOverButBackgroundDoesNot) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.editor.newLabelPointSize = 12;
  s.editor.newLabelFontStyle = 0;
  s.state.newLabelBackground = 1;
  perGraphReset(s);
  EXPECT_EQ(s.editor.newLabelPointSize, 12);
  EXPECT_EQ(s.editor.newLabelFontStyle, 0);
  EXPECT_EQ(s.state.newLabelBackground, 0);
  Label fresh;
  initLabel(s, fresh);
  EXPECT_EQ(fresh.pointSize, 12);
  EXPECT_EQ(fresh.fontStyle, 0);
  EXPECT_EQ(fresh.background, 0);
}

// Two labels are linked and the second is selected; the reset must empty the list and clear the
// selection, so labelCount reaches 0.
TEST(PerGraphReset, ReleasesLabelsStillLinkedInsteadOfLeakingThem) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  insertLabel(s.doc.labels);
  s.editor.selectedLabel = insertLabel(s.doc.labels);
  perGraphReset(s);
  EXPECT_EQ(s.doc.labels.head, nullptr);
  EXPECT_EQ(s.editor.selectedLabel, nullptr);
  EXPECT_EQ(labelCount(s.doc.labels), 0);
}

}  // namespace
}  // namespace tl
