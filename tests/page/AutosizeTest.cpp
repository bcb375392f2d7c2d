// Autosize measures without side effects on the editor: the working copy,
// the zoom and the selected label stay as they were, and the kernel's text
// style is left as the editor's commands expect it.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/Autosize.h"

namespace tl {
namespace {

constexpr const char* kGraph =
    "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%StartGraph\r\n1000 1000 m\r\n3000 2000 m\r\n(Axis title) show\r\n"
    "%EndGraph\r\nshowpage\r\n";

TEST(Autosize, WritesNoLabelFieldAndKeepsTheZoom) {
  test::Rig rig;
  rig.startDisplay();
  rig.loadBytes(kGraph, "graph.ps");
  Session& s = rig.s();
  s.map.zoom = 4;
  Label& scratch = s.editor.scratchLabel;
  scratch.textFont = 7;
  scratch.direction = 1;
  scratch.charSize = 4;
  scratch.pointSize = 24;
  autosizeCopyblock(s);
  EXPECT_EQ(s.doc.copyblock.left, 1000);
  EXPECT_EQ(s.map.zoom, 4);
  EXPECT_EQ(scratch.textFont, 7);
  EXPECT_EQ(scratch.direction, 1);
  EXPECT_EQ(scratch.charSize, 4);
  EXPECT_EQ(scratch.pointSize, 24);
  // The kernel's style is the working copy's size at the zoom of the moment.
  EXPECT_EQ(s.textMultX, 24 * 100 * 4 / 35);
  EXPECT_EQ(rig.gfx->textSettings().direction, 1);
}

TEST(Autosize, LeavesTheSelectedLabelsStyle) {
  test::Rig rig;
  rig.startDisplay();
  rig.loadBytes(kGraph, "graph.ps");
  Session& s = rig.s();
  Label* l = insertLabel(s.doc.labels);
  initLabel(s, *l);
  l->text = "Up";
  l->x = 30;
  l->y = 300;
  l->direction = 1;
  l->pointSize = 36;
  s.editor.selectedLabel = l;
  reloadScratch(s.editor);
  autosizeCopyblock(s);
  EXPECT_EQ(l->pointSize, 36);
  EXPECT_EQ(l->direction, 1);
  EXPECT_EQ(s.textMultX, 36 * 100 / 35);
  EXPECT_EQ(rig.gfx->textSettings().direction, 1);
}

}  // namespace
}  // namespace tl
