// The copyblock menu, its resize dialog and size entry, and the autosize, on
// a VGA screen (640 x 480): one pixel is 16 mils across and 17 up at zoom 1.
// The default copyblock is 8500 x 6250 mils at (0, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/Autosize.h"
#include "page/CopyblockMenu.h"
#include "platform/ProgramExit.h"
#include "shell/Extras.h"
#include "view/GraphDisplay.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::Rig;


bool traceHas(const Rig& rig, const std::string& line) { return traceHasInOrder(rig, {line}); }

struct Started {
  explicit Started(std::string_view keys) : rig(keys) { rig.startDisplay(); }
  Session& s() { return rig.s(); }
  Copyblock& cb() { return rig.s().doc.copyblock; }
  // Runs the menu; false when the key script ran out inside it.
  bool menu() {
    try {
      copyblockMenu(rig.s());
      return true;
    } catch (const ProgramExit&) {
      return false;
    }
  }
  int graphAreaLit() {
    const int rows = rig.s().state.graphBottom;
    return 640 * rows - test::countColour(rig.fb, 0, 0, 0, 639, rows - 1);
  }
  Rig rig;
};

void expectBox(const Copyblock& cb, int left, int bottom, int right, int top) {
  EXPECT_EQ(cb.left, left);
  EXPECT_EQ(cb.bottom, bottom);
  EXPECT_EQ(cb.right, right);
  EXPECT_EQ(cb.top, top);
  EXPECT_EQ(cb.width, right - left);
  EXPECT_EQ(cb.height, top - bottom);
}

TEST(CopyblockMenu, F7ShowsTheFrameAndTheSizeLine) {
  Started t("F7 Esc");
  ASSERT_TRUE(t.menu());
  EXPECT_FALSE(t.s().editor.copyblockHidden);
  EXPECT_FALSE(t.s().editor.copyblockFresh);
  EXPECT_TRUE(traceHasInOrder(t.rig, {"text \"copyblock: F7 on/off  ESC quit\"", "key F7", "clear",
                                      "text \"copyblock: F1 resize  F5 repaint  F7 on/off  ESC quit\"",
                                      "goto 1 2", "text \"copyblock size is 8.50 X  6.25 inches\"", "goto 1 1",
                                      "key Esc"}))
      << t.rig.traceText();
  // Left as a plain drawing in yellow: its top edge at mils y 6250.
  int16_t x = 4000, y = 6250;
  milsToScreen(t.s().map, x, y);
  EXPECT_EQ(t.rig.fb.at(x, y), 14);
}

TEST(CopyblockMenu, F7AgainHidesTheFrameAndEndsTheMenu) {
  Started t("F7 F7");
  ASSERT_TRUE(t.menu());
  EXPECT_TRUE(t.s().editor.copyblockHidden);
  EXPECT_TRUE(t.s().editor.copyblockFresh);
  EXPECT_EQ(t.graphAreaLit(), 0);
}

TEST(CopyblockMenu, ResizeAndRepaintAreIgnoredWhileHidden) {
  Started t("F1 F5 Esc");
  ASSERT_TRUE(t.menu());
  EXPECT_FALSE(traceHas(t.rig, "text \"resize copyblock...  F1 move copyblock   F3 autosize   <ESC> quit\""));
  EXPECT_TRUE(t.s().editor.copyblockHidden);
}

struct EntryCase {
  const char* typed;
  bool accepted;
  int width, height;
};

class SizeEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SizeEntry, SetsWidthAndHeightKeepingTheLowerLeftCorner) {
  const EntryCase& c = GetParam();
  // An accepted entry ends the dialog; after a rejected one Escape does.
  Started t(std::string("F7 F1 ") + c.typed + (c.accepted ? " Esc" : " Esc Esc"));
  ASSERT_TRUE(t.menu()) << t.rig.traceText();
  expectBox(t.cb(), 0, 0, c.width, c.height);
  EXPECT_EQ(t.rig.fe->keysLeft(), 0u);
  EXPECT_EQ(traceHas(t.rig, "text \"bad number - try again\""), !c.accepted);
  EXPECT_EQ(traceHas(t.rig, "tone 300 50"), !c.accepted);
  EXPECT_FALSE(t.s().state.graphSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SizeEntry,
    ::testing::Values(EntryCase{"\"5\" Enter", true, 5000, 6250}, EntryCase{"\"5 4\" Enter", true, 5000, 4000},
                      EntryCase{"\"5  4\" Enter", true, 5000, 4000},
                      EntryCase{"\"7.25 3.5\" Enter", true, 7250, 3500},
                      EntryCase{"\"6\" Backspace \"5 4\" Enter", true, 5000, 4000},
                      EntryCase{"\"12 4\" Enter", false, 8500, 6250}, EntryCase{"\"5 9\" Enter", false, 8500, 6250},
                      EntryCase{"\"0.4 4\" Enter", false, 8500, 6250},
                      EntryCase{"\"5 4 3\" Enter", false, 8500, 6250},
                      // Escape in the entry, or Enter on an empty one, ends the dialog unchanged.
                      EntryCase{"\"5\" Esc", true, 8500, 6250},
                      EntryCase{"\"5\" Backspace Enter", true, 8500, 6250}));

TEST(CopyblockMenu, PromptShowsTheSizeAndTheRejectionGoesAboveIt) {
  Started t("F7 F1 \"12\" Enter Esc Esc");
  ASSERT_TRUE(t.menu());
  EXPECT_TRUE(traceHasInOrder(
      t.rig, {"text \"resize copyblock...  F1 move copyblock   F3 autosize   <ESC> quit\"", "goto 1 2",
              "text \"key X,Y dimensions of copyblock (now: 8.50 6.25 inches): \"", "key \"1\"", "text \"1\"",
              "text \"2\"", "key Enter", "tone 300 50", "goto 1 1", "clreol", "text \"bad number - try again\"",
              "newline", "delay 1000"}))
      << t.rig.traceText();
}

TEST(CopyblockMenu, ThePromptIsWrittenOverTheLineWithoutClearingIt) {
  // The prompt goes to line 2 and the key is read right behind it, also after
  // a rejected entry.
  Started t("F7 F1 \"12\" Enter Esc Esc");
  ASSERT_TRUE(t.menu());
  const std::string prompt = "text \"key X,Y dimensions of copyblock (now: 8.50 6.25 inches): \"";
  std::istringstream in(t.rig.traceText());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int prompts = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != prompt) continue;
    ++prompts;
    EXPECT_EQ(lines[i - 1], "goto 1 2");
    EXPECT_EQ(lines[i + 1].rfind("key ", 0), 0u) << lines[i + 1];
  }
  EXPECT_EQ(prompts, 2) << t.rig.traceText();
}

TEST(CopyblockMenu, AWidthAloneKeepsTheHeightOfTheMoment) {
  // Up in resize mode raises the lower edge by 17 mils first.
  Started t("F7 F1 Up \"5\" Enter Esc");
  ASSERT_TRUE(t.menu());
  expectBox(t.cb(), 0, 17, 5000, 6250);
}

struct StepCase {
  const char* keys;
  int16_t zoom;
  int left, bottom, right, top;
};

class CopyblockSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(CopyblockSteps, MoveOrResizeByOneScreenPixel) {
  const StepCase& c = GetParam();
  Started t(c.keys);
  t.s().map.zoom = c.zoom;
  ASSERT_TRUE(t.menu()) << t.rig.traceText();
  expectBox(t.cb(), c.left, c.bottom, c.right, c.top);
  EXPECT_EQ(t.rig.fe->keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CopyblockSteps,
    ::testing::Values(StepCase{"F7 Right Esc", 1, 16, 0, 8516, 6250}, StepCase{"Right Esc", 1, 16, 0, 8516, 6250},
                      StepCase{"F7 Right Esc", 2, 8, 0, 8508, 6250},
                      StepCase{"F7 Up Up Esc", 1, 0, 34, 8500, 6284},
                      StepCase{"F7 Ctrl-Left PgDn Esc", 1, -160, -170, 8340, 6080},
                      // Resize: the lower-left corner moves, the upper-right stays.
                      StepCase{"F7 F1 Right Esc Esc", 1, 16, 0, 8500, 6250},
                      StepCase{"F7 F1 Up Esc Esc", 1, 0, 17, 8500, 6250},
                      // F1 in the dialog switches to moving.
                      StepCase{"F7 F1 F1 Right Esc Esc", 1, 16, 0, 8516, 6250},
                      // Piled-up keys count once.
                      StepCase{"F7 gap 0 Right Right Right gap 200 Esc", 1, 32, 0, 8532, 6250},
                      // A letter sharing its value with a scan code moves nothing.
                      StepCase{"F7 gap 0 Right M gap 200 Esc", 1, 16, 0, 8516, 6250}));

// Escape or Enter typed while a move runs is read by the move loop; it still
// ends the menu (or, Escape, the resize dialog) as when typed after it.
TEST(CopyblockMenu, EscapeOrEnterTypedDuringAMoveEndsTheMenu) {
  for (const char* end : {"Esc", "Enter"}) {
    Started t(std::string("F7 Right gap 0 ") + end);
    ASSERT_TRUE(t.menu()) << end << "\n" << t.rig.traceText();
    expectBox(t.cb(), 16, 0, 8516, 6250);
  }
}

TEST(CopyblockMenu, EscapeTypedDuringAMoveEndsTheResizeDialog) {
  Started t("F7 F1 Right gap 0 Esc gap 200 Esc");
  ASSERT_TRUE(t.menu()) << t.rig.traceText();
  EXPECT_EQ(countLine(t.rig, "text \"copyblock: F1 resize  F5 repaint  F7 on/off  ESC quit\""), 2) << t.rig.traceText();
  expectBox(t.cb(), 16, 0, 8500, 6250);
}

TEST(CopyblockMenu, ResizingPastTheOppositeCornerGivesANegativeWidth) {
  std::string keys = "F7 F1 ";
  for (int i = 0; i < 60; ++i) keys += "Ctrl-Right ";
  Started t(keys + "Esc Esc");
  ASSERT_TRUE(t.menu());
  EXPECT_EQ(t.cb().left, 9600);
  EXPECT_EQ(t.cb().right, 8500);
  EXPECT_EQ(t.cb().width, -1100);
}

TEST(CopyblockMenu, AfterAVgSwitchTheResizeDialogEndsAfterOneKey) {
  Started t("F10 F1 Right Esc");
  extrasMenu(t.s());
  ASSERT_FALSE(t.s().editor.copyblockHidden);
  ASSERT_TRUE(t.s().editor.copyblockFresh);
  ASSERT_TRUE(t.menu()) << t.rig.traceText();
  EXPECT_EQ(t.cb().left, -250 + 16);
  EXPECT_EQ(t.cb().width, 8500 - 16);
  EXPECT_FALSE(t.s().editor.copyblockFresh);
}

TEST(CopyblockMenu, RepaintKeepsTheFrameAndLeavesItPlain) {
  // The frame is drawn again in the colour the repaint ends with: white with
  // no label, the highlight after the selected label.
  for (bool withLabel : {false, true}) {
    Started t("F7 F5 Esc");
    if (withLabel) {
      Label* l = insertLabel(t.s().doc.labels);
      initLabel(t.s(), *l);
      l->text = "Flux";
      l->x = 200;
      l->y = 100;
      t.s().editor.selectedLabel = l;
      reloadScratch(t.s().editor);
    }
    ASSERT_TRUE(t.menu());
    int16_t x = 4000, y = 0;
    milsToScreen(t.s().map, x, y);
    EXPECT_EQ(t.rig.fb.at(x, y), withLabel ? 14 : 15) << withLabel;
  }
}

// A PostScript graph of the plotting program with the given line end.
std::string psGraph(const std::string& eol) {
  const std::vector<std::string> lines = {
      "%!PS-Adobe-2.0",
      "%%Title: ORRERYPS GRAPH",
      "%%BoundingBox: 0 0 612 792",
      "/setorigin { 7.375 inch 1.5 inch translate",
      "             90 rotate",
      "             0 0 m  } def",
      "%StartGraph",
      "%EndSetup",
      "-500 -700 m",
      "1000 2000 m",
      "5000 4000 l",
      "% a note 9000 9000 m",
      "%Words",
      "4000 -600 l",
      "%EndGraph",
      "showpage"};
  std::string out;
  for (const auto& l : lines) out += l + eol;
  return out;
}

class AutosizeLineEnds : public ::testing::TestWithParam<const char*> {};

// The line after a one-word comment still counts, whatever the line ends;
// a comment's words never do.
TEST_P(AutosizeLineEnds, MeasuresEveryPointOfThePostScriptBody) {
  Started t("");
  t.rig.loadBytes(psGraph(GetParam()), "graph.ps");
  ASSERT_EQ(t.s().doc.graph.kind(), GraphKind::PostScript);
  autosizeCopyblock(t.s());
  expectBox(t.cb(), -500, -700, 5000, 4000);
}

INSTANTIATE_TEST_SUITE_P(Files, AutosizeLineEnds, ::testing::Values("\r\n", "\n", "\r"));

TEST(Autosize, StringsCountWithTheirTextSize) {
  Started t("");
  t.rig.loadBytes(
      "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%StartGraph\r\n1000 1000 m\r\n3000 2000 m\r\n(Axis) show\r\n"
      "%EndGraph\r\nshowpage\r\n",
      "graph.ps");
  Session& s = t.s();
  autosizeCopyblock(s);
  setTextSize(s.gfx, s.map, 13, s.state.labelScreenFont, kHorizDir);
  const int w = static_cast<int>(std::lround(s.gfx.textWidth("Axis") / s.map.pixelsPerMilX));
  const int h = static_cast<int>(std::lround(s.gfx.textHeight("Axis") / s.map.pixelsPerMilY));
  ASSERT_GT(w, 0);
  expectBox(t.cb(), 1000, 1000, 3000 + w, 2000 + 50 + h + h / 2);
}

Label* addLabel(Session& s, const char* text, uint16_t x, uint16_t y, int16_t direction) {
  Label* l = insertLabel(s.doc.labels);
  initLabel(s, *l);
  l->text = text;
  l->x = x;
  l->y = y;
  l->direction = direction;
  return l;
}

TEST(Autosize, LabelsOnlyWhenNoGraphIsLoaded) {
  Started t("");
  Session& s = t.s();
  Label* l = addLabel(s, "Peak", 200, 200, 0);
  autosizeCopyblock(s);
  // (200, 200) pixels: 2130 mils across, 6360 - 3456 = 2904 up; the
  // descenders a quarter of 20 points (278 mils) lower.
  EXPECT_EQ(l->pointSize, 20);
  EXPECT_EQ(t.cb().left, 2130 - 50);
  EXPECT_EQ(t.cb().bottom, 2904 - 69);
  setLabelTextStyle(s, *l);
  const int w = static_cast<int>(std::lround(s.gfx.textWidth("Peak") / s.map.pixelsPerMilX));
  const int h = static_cast<int>(std::lround(s.gfx.textHeight("Peak") / s.map.pixelsPerMilY));
  EXPECT_EQ(t.cb().right, 2130 + w);
  EXPECT_EQ(t.cb().top, 2904 + 50 + h + h / 2);
}

TEST(Autosize, VerticalLabelsGrowUpward) {
  Started t("");
  Session& s = t.s();
  Label* l = addLabel(s, "Height", 100, 300, 1);
  autosizeCopyblock(s);
  setLabelTextStyle(s, *l);
  const int w = static_cast<int>(std::lround(s.gfx.textWidth("Height") / s.map.pixelsPerMilX));
  const int h = static_cast<int>(std::lround(s.gfx.textHeight("Height") / s.map.pixelsPerMilY));
  const int xm = static_cast<int>(std::lround(100 / s.map.pixelsPerMilX)) - 1000;
  const int ym = 6360 - static_cast<int>(std::lround(300 / s.map.pixelsPerMilY));
  // Reading upwards, the letters stand left of the point and the
  // descenders (a quarter of the point size) reach right of it.
  const int descent = static_cast<int>(std::lround(l->pointSize * 1000.0 / 72.0 / 4.0));
  expectBox(t.cb(), xm - h - 25, ym, xm + descent, ym + 50 + w + h / 2);
}

TEST(Autosize, NothingDrawnKeepsTheCopyblock) {
  Started t("");
  autosizeCopyblock(t.s());
  expectBox(t.cb(), 0, 0, 8500, 6250);
}

TEST(Autosize, ALipsGraphCountsOnlyItsLabels) {
  Started t("");
  t.rig.loadBytes("(O] x DAM\r\nMAP 300,600;\r\nDAP 2600,2000;\r\nEXIT\r\n", "graph.lips");
  ASSERT_EQ(t.s().doc.graph.kind(), GraphKind::OriginalLips);
  autosizeCopyblock(t.s());
  expectBox(t.cb(), 0, 0, 8500, 6250);
}

TEST(Autosize, PointsOnOneLineKeepTheCopyblock) {
  Started t("");
  t.rig.loadBytes("%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%StartGraph\r\n1000 1000 m\r\n3000 1000 l\r\n%EndGraph\r\n"
                  "showpage\r\n",
                  "graph.ps");
  autosizeCopyblock(t.s());
  expectBox(t.cb(), 0, 0, 8500, 6250);
}

TEST(Autosize, TheSameCopyblockAtEveryZoom) {
  Started t("");
  Session& s = t.s();
  t.rig.loadBytes(
      "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%StartGraph\r\n1000 1000 m\r\n3000 2000 m\r\n(Axis title) show\r\n"
      "%EndGraph\r\nshowpage\r\n",
      "graph.ps");
  addLabel(s, "Peak", 500, 100, 0);
  Label* l = addLabel(s, "Up", 30, 300, 1);
  s.editor.selectedLabel = l;
  reloadScratch(s.editor);
  autosizeCopyblock(s);
  const Copyblock atOne = s.doc.copyblock;
  s.map.zoom = 4;
  s.map.centreX = 79;
  s.map.centreY = 57;
  autosizeCopyblock(s);
  expectBox(s.doc.copyblock, atOne.left, atOne.bottom, atOne.right, atOne.top);
  EXPECT_EQ(s.map.zoom, 4);
  // The selected label's working copy and text style are back.
  EXPECT_EQ(s.editor.scratchLabel.text, "Up");
  EXPECT_EQ(s.gfx.textSettings().direction, 1);
}

TEST(CopyblockMenu, F3InTheResizeDialogAutosizes) {
  Started t("F7 F1 F3 Esc Esc");
  addLabel(t.s(), "Peak", 200, 200, 0);
  ASSERT_TRUE(t.menu());
  EXPECT_TRUE(traceHasInOrder(t.rig, {"key F3", "clear", "text \"auto-sizing copyblock...\"", "clear",
                                      "text \"resize copyblock...  F1 move copyblock   F3 autosize   <ESC> quit\""}))
      << t.rig.traceText();
  EXPECT_EQ(t.cb().left, 2080);
  // A quarter of the point size below its baseline (descenders).
  EXPECT_EQ(t.cb().bottom, 2835);
}

TEST(SizeEntryParse, AcceptsAndRejects) {
  double w = 0, h = 0;
  EXPECT_TRUE(parseSizeEntry("8.5", 6.25, w, h));
  EXPECT_DOUBLE_EQ(w, 8.5);
  EXPECT_DOUBLE_EQ(h, 6.25);
  EXPECT_TRUE(parseSizeEntry("11 8.5", 1, w, h));
  EXPECT_TRUE(parseSizeEntry("0.5 0.5", 1, w, h));
  EXPECT_FALSE(parseSizeEntry("11.01 4", 1, w, h));
  EXPECT_FALSE(parseSizeEntry("5", 9.0, w, h));  // the height of the moment is too large
  EXPECT_FALSE(parseSizeEntry("", 1, w, h));
  EXPECT_FALSE(parseSizeEntry("5..2", 1, w, h));
}

}  // namespace
}  // namespace tl
