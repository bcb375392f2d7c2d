// The copyblock frame and corner mark, and the repaint of the whole picture,
// on EGA (colour) and EGA mono (two-colour) screens of 640 x 350. The default
// copyblock (0, 0)-(8500, 6250) mils has its corners at pixels (64, 12) and
// (607, 274).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::countColour;
using test::Rig;

struct Screen {
  explicit Screen(Adapter adapter = Adapter::Ega) : rig("", adapter) {
    rig.startDisplay();
    rig.gfx->setTextJustify(HJustify::Left, VJustify::Bottom);
  }
  Session& s() { return rig.s(); }
  void setBody(std::string_view body) { test::setGraphBody(s(), body, GraphKind::PostScript); }
  Label* add(const char* text, uint16_t x, uint16_t y) {
    Label* l = insertLabel(s().doc.labels);
    initLabel(s(), *l);
    l->text = text;
    l->x = x;
    l->y = y;
    return l;
  }
  uint8_t at(int x, int y) const { return rig.fb.at(x, y); }
  Rig rig;
};

// A thick line along mils y = 0 (screen row 274) from x = 0 to 1000.
constexpr std::string_view kThickGraph = "30 setlinewidth 0 0 m 1000 0 l\r\n";

TEST(Copyblock, HiddenFrameIsNotDrawn) {
  Screen sc;
  sc.s().editor.copyblockHidden = true;
  repaintWithFrame(sc.s());
  EXPECT_EQ(countColour(sc.rig.fb, 14, 0, 0, 639, sc.s().state.graphBottom - 1), 0);
}

TEST(Copyblock, FrameIsRedrawnAtItsPresentPlace) {
  Screen sc;
  sc.s().editor.copyblockHidden = false;
  repaintWithFrame(sc.s());
  EXPECT_EQ(sc.at(64, 12), 14);
  EXPECT_EQ(sc.at(607, 274), 14);
  EXPECT_EQ(sc.at(300, 12), 14);
  // A second repaint paints the frame out before drawing it by exclusive-or.
  repaintWithFrame(sc.s());
  EXPECT_EQ(sc.at(64, 12), 14);
  EXPECT_EQ(sc.at(300, 274), 14);
  EXPECT_EQ(sc.rig.gfx->writeMode(), WriteMode::Copy);
  EXPECT_EQ(sc.rig.gfx->getColor(), 15);
}

TEST(Copyblock, TwoColourFrameIsWhite) {
  Screen sc(Adapter::EgaMono);
  sc.s().editor.copyblockHidden = false;
  repaintWithFrame(sc.s());
  EXPECT_EQ(sc.at(64, 12), 15);
  EXPECT_EQ(sc.at(607, 274), 15);
}

TEST(Copyblock, CornerMarkIsDrawnWhenHidden) {
  Screen sc;
  sc.s().editor.copyblockHidden = true;
  sc.rig.gfx->setColor(15);
  drawCornerMark(sc.s());
  // From (64, 274) right to mils x 1000 (128) and up to mils y 1000 (232), thick.
  EXPECT_EQ(sc.at(128, 274), 15);
  EXPECT_EQ(sc.at(96, 273), 15);
  EXPECT_EQ(sc.at(96, 275), 15);
  EXPECT_EQ(sc.at(64, 232), 15);
  EXPECT_EQ(sc.at(63, 250), 15);
  EXPECT_EQ(sc.at(65, 250), 15);
  EXPECT_EQ(sc.rig.gfx->lineSettings().thickness, kNormalWidth);
}

TEST(Copyblock, RepaintDrawsGraphLabelsSelectionAndBar) {
  Screen sc;
  sc.setBody(kThickGraph);
  sc.add("AB", 300, 150);
  Label* sel = sc.add("CD", 300, 200);
  sc.s().editor.selectedLabel = sel;
  reloadScratch(sc.s().editor);
  sc.s().doc.vgFormat = true;
  repaint(sc.s());
  EXPECT_EQ(sc.at(96, 274), 15);
  EXPECT_EQ(sc.at(96, 273), 15);
  EXPECT_GT(countColour(sc.rig.fb, 15, 290, 100, 400, 151), 0);
  EXPECT_GT(countColour(sc.rig.fb, 14, 290, 160, 400, 201), 0);
  EXPECT_EQ(countColour(sc.rig.fb, 15, 290, 160, 400, 201), 0);
  // The bar is one pixel high although the graph ended with thick lines.
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 38, 639, 38), 640);
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 37, 639, 37), 0);
}

TEST(Copyblock, RepaintRestoresTheWorkingCopyAndTextStyle) {
  Screen sc;
  sc.setBody(kThickGraph);
  Label* sel = sc.add("CD", 300, 200);
  sel->direction = 1;
  sc.s().editor.selectedLabel = sel;
  reloadScratch(sc.s().editor);
  sc.s().editor.scratchLabel.pointSize = 36;
  repaint(sc.s());
  EXPECT_EQ(sc.s().editor.scratchLabel.pointSize, 20);
  EXPECT_EQ(sc.s().editor.scratchLabel.direction, 1);
  EXPECT_EQ(sc.s().textMultX, 57);
  EXPECT_EQ(sc.rig.gfx->textSettings().direction, 1);
}

TEST(Copyblock, RepaintWithoutSelectionKeepsThePointSize) {
  Screen sc;
  sc.setBody(kThickGraph);
  sc.s().editor.scratchLabel.pointSize = 24;
  repaint(sc.s());
  EXPECT_EQ(sc.s().editor.scratchLabel.pointSize, 24);
  EXPECT_EQ(sc.s().textMultX, 2400 / 35);
}

TEST(Copyblock, TwoColourSelectionStaysBoxedThroughRepaints) {
  Screen sc(Adapter::EgaMono);
  Label* sel = sc.add("mo", 300, 200);
  selectNext(sc.s());
  ASSERT_EQ(sc.at(299, 202), 15);
  repaint(sc.s());
  EXPECT_EQ(sc.at(299, 202), 15);
  repaint(sc.s());
  EXPECT_EQ(sc.at(299, 202), 15);
  // After the area was cleared, as the zoom commands do.
  sc.rig.gfx->clearViewPort();
  repaint(sc.s());
  EXPECT_EQ(sc.at(299, 202), 15);
  // Unselecting leaves exactly the plain text.
  showUnselected(sc.s(), sel);
  Screen plain(Adapter::EgaMono);
  drawLabelText(plain.s(), plain.add("mo", 300, 200), 15);
  EXPECT_TRUE(sc.rig.fb.pixels == plain.rig.fb.pixels);
}

// Drawing writes no label field. With no label selected the working copy
// keeps every field through repaints of graphs that set their own text size,
// and a boxed selection keeps its own font (the logo label's is 100).
TEST(Copyblock, RepaintWritesNoLabelField) {
  for (auto [kind, body] : {std::pair{GraphKind::PostScript, "0 0 m (Axis) show\r\n"},
                            std::pair{GraphKind::OriginalLips, "MAP 300,600; FONT 3; TEXT 'Axis';"}}) {
    Screen sc(Adapter::EgaMono);
    test::setGraphBody(sc.s(), body, kind);
    Label* logo = sc.add("mo", 300, 200);
    logo->textFont = 100;
    Label& scratch = sc.s().editor.scratchLabel;
    scratch.textFont = 7;
    scratch.direction = 1;
    scratch.charSize = 4;
    scratch.pointSize = 24;
    repaint(sc.s());
    EXPECT_EQ(scratch.textFont, 7) << body;
    EXPECT_EQ(scratch.direction, 1) << body;
    EXPECT_EQ(scratch.charSize, 4) << body;
    EXPECT_EQ(scratch.pointSize, 24) << body;
    selectNext(sc.s());
    repaint(sc.s());
    ASSERT_EQ(sc.s().editor.selectedLabel, logo);
    EXPECT_EQ(logo->textFont, 100) << body;
    EXPECT_EQ(sc.s().editor.scratchLabel.textFont, 100) << body;
  }
}

}  // namespace
}  // namespace tl
