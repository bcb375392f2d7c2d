// The mouse in the menus, driven by key scripts on a headless VGA screen:
// selecting by click among overlapping labels, drags that end where the
// cursor keys would (documents compared byte for byte), the keys' bounds,
// the double-click edit, the wheel's zoom around the pointer, drags on the
// layout and copyblock screens, and mouse events ignored at prompts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/LabelPointer.h"
#include "labels/WorkingCopy.h"
#include "platform/MouseEvent.h"
#include "psout/DocumentWriter.h"
#include "shell/Extras.h"
#include "shell/ProgramDriver.h"
#include "view/Picture.h"

namespace tl {
namespace {

using test::Rig;

// A started screen after the per-graph reset, no graph loaded, with labels
// placed (in unzoomed pixels) before the script runs.
struct Desk {
  struct Place {
    const char* text;
    uint16_t x, y;
  };
  Desk(const std::string& keys, const std::vector<Place>& labels, int zoomSteps = 0) : rig(keys) {
    rig.startDisplay();
    perGraphReset(rig.s());
    for (int i = 0; i < zoomSteps; ++i) zoomIn(rig.s().map);
    for (const Place& p : labels) {
      Label* l = insertLabel(s().doc.labels);
      initLabel(s(), *l);
      l->text = p.text;
      l->x = p.x;
      l->y = p.y;
    }
    drawPicture(s().doc, viewOf(s()), s().gfx);
  }
  Session& s() { return rig.s(); }
  void run() {
    const int code = test::runCommandLoop(s());
    if (code != -1) {
      EXPECT_EQ(code, 3);
    }
  }
  Label* find(const std::string& text) {
    for (Label* l = s().doc.labels.head; l; l = l->next)
      if (l->text == text) return l;
    return nullptr;
  }
  void select(const std::string& text) {
    selectLabel(s(), find(text));
  }
  std::string document() {
    if (s().editor.selectedLabel) commitScratch(s().editor);
    MemoryOutput out;
    EXPECT_TRUE(writeDocument(s().doc, out).ok);
    return out.bytes();
  }
  Rig rig;
};

// The middle of a label's box on the screen.
struct Point {
  int x, y;
};
Point boxMiddle(Session& s, const Label& l) {
  const auto box = labelBox(s.gfx, viewOf(s), l);
  EXPECT_TRUE(box.has_value());
  if (!box) return {0, 0};
  return {(box->left + box->right) / 2, (box->top + box->bottom) / 2};
}

// The pixels above the console (the legend is written when the loop starts).
std::vector<uint8_t> graphArea(Desk& d) {
  const auto& px = d.rig.fb.pixels;
  return std::vector<uint8_t>(px.begin(), px.begin() + static_cast<long>(d.s().state.graphBottom) * d.rig.fb.width);
}

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// ---- selection by click ----------------------------------------------------

TEST(MouseSelect, AClickOnOverlappingLabelsTakesTheOneDrawnLast) {
  // "older" is drawn after "newer" (the list runs newest first).
  const std::vector<Desk::Place> labels{{"OLDER", 200, 150}, {"NEWER", 230, 150}};
  Desk probe("", labels);
  const auto older = labelBox(probe.s().gfx, viewOf(probe.s()), *probe.find("OLDER"));
  const auto newer = labelBox(probe.s().gfx, viewOf(probe.s()), *probe.find("NEWER"));
  ASSERT_TRUE(older && newer);
  ASSERT_LT(newer->left, older->right);  // they overlap
  const int midY = (older->top + older->bottom) / 2;
  struct Case {
    int x;
    const char* selected;
  } cases[] = {
      {(newer->left + older->right) / 2, "OLDER"},  // on both
      {older->left + 1, "OLDER"},                   // on the older only
      {newer->right - 1, "NEWER"},                  // on the newer only
  };
  for (const Case& c : cases) {
    Desk d("click " + at(c.x, midY), labels);
    d.run();
    ASSERT_NE(d.s().editor.selectedLabel, nullptr) << c.x;
    EXPECT_EQ(d.s().editor.selectedLabel->text, c.selected) << c.x;
    EXPECT_EQ(d.s().editor.scratchLabel.text, c.selected) << "the working copy follows";
  }
}

TEST(MouseSelect, AClickElsewhereChangesNothing) {
  const std::vector<Desk::Place> labels{{"ONE", 200, 150}, {"TWO", 200, 250}};
  for (const char* where : {"400 300", "0 0", "200 470" /* the console */}) {
    Desk d(std::string("click ") + where, labels);
    d.select("ONE");
    const std::vector<uint8_t> before = graphArea(d);
    d.run();
    EXPECT_EQ(d.s().editor.selectedLabel, d.find("ONE")) << where;
    EXPECT_EQ(graphArea(d), before) << where;
    EXPECT_TRUE(test::traceHasInOrder(d.rig, {std::string("mouse click ") + where}));
  }
}

// ---- drags ------------------------------------------------------------------

struct DragCase {
  const char* name;
  int zoomSteps;   // 0: zoom 1, 2: zoom 4
  uint16_t x, y;   // where the label starts
  int dx, dy;      // the drag, screen pixels
  const char* keys;  // the cursor keys that give the same document
};

class DragEqualsKeys : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragEqualsKeys, SameDocumentAsTheCursorKeys) {
  const DragCase& c = GetParam();
  Desk byKeys(c.keys, {{"LABEL", c.x, c.y}}, c.zoomSteps);
  byKeys.select("LABEL");
  byKeys.run();

  Desk probe("", {{"LABEL", c.x, c.y}}, c.zoomSteps);
  const Point p = boxMiddle(probe.s(), *probe.find("LABEL"));
  Desk byMouse("drag " + at(p.x, p.y) + " " + at(p.x + c.dx, p.y + c.dy), {{"LABEL", c.x, c.y}}, c.zoomSteps);
  byMouse.run();

  const std::string keysDoc = byKeys.document();
  EXPECT_EQ(byMouse.document(), keysDoc);
  EXPECT_NE(keysDoc, probe.document()) << "the label moved";
  EXPECT_EQ(byMouse.s().editor.selectedLabel, byMouse.find("LABEL"));
  EXPECT_FALSE(byMouse.s().state.graphSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragEqualsKeys,
    ::testing::Values(
        DragCase{"Zoom1", 0, 200, 150, 10, 10, "Right Right Right Right Right Right Right Right Right Right "
                                                "Down Down Down Down Down Down Down Down Down Down"},
        DragCase{"Zoom4", 2, 330, 250, 40, 40, "Right Right Right Right Right Right Right Right Right Right "
                                                "Down Down Down Down Down Down Down Down Down Down"},
        // Screen pixels divided by the zoom, the rest dropped: -22 / 4 is -5.
        DragCase{"Zoom4LeftUp", 2, 330, 250, -22, -9, "Left Left Left Left Left Up Up"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys' bounds: a label never goes past the left or top edge of the
// page view, however far the pointer goes.
TEST(MouseDrag, StopsAtTheTopLeftAsTheKeysDo) {
  Desk probe("", {{"LABEL", 5, 10}});
  const auto box = labelBox(probe.s().gfx, viewOf(probe.s()), *probe.find("LABEL"));
  ASSERT_TRUE(box);
  // Pressed at the box's lower left, dragged to the screen's corner.
  const int px = box->left + 1, py = box->bottom;
  ASSERT_GT(py, 10);
  Desk mouse("drag " + at(px, py) + " 0 0", {{"LABEL", 5, 10}});
  mouse.run();
  std::string keys;
  for (int i = 0; i < px; ++i) keys += "Left ";
  for (int i = 0; i < py; ++i) keys += "Up ";
  Desk byKeys(keys, {{"LABEL", 5, 10}});
  byKeys.select("LABEL");
  byKeys.run();
  EXPECT_EQ(mouse.find("LABEL")->x, 1);
  EXPECT_EQ(mouse.find("LABEL")->y, 1);
  EXPECT_EQ(mouse.document(), byKeys.document());
}

TEST(MouseDrag, StartingOffEveryLabelChangesNothing) {
  Desk d("drag 500 350 300 100", {{"LABEL", 100, 100}});
  d.select("LABEL");
  const std::string before = d.document();
  const std::vector<uint8_t> pixels = graphArea(d);
  d.run();
  EXPECT_EQ(d.document(), before);
  EXPECT_EQ(graphArea(d), pixels);
  EXPECT_TRUE(d.s().state.graphSaved);
}

TEST(MouseDrag, TheLabelIsDrawnAtItsNewPlaceAndGoneFromTheOld) {
  Desk d("", {{"LABEL", 200, 150}});
  const Point p = boxMiddle(d.s(), *d.find("LABEL"));
  Desk moved("drag " + at(p.x, p.y) + " " + at(p.x + 100, p.y + 80), {{"LABEL", 200, 150}});
  moved.run();
  // Selected: yellow on the colour screen, at the new place only.
  const auto box = labelBox(moved.s().gfx, viewOf(moved.s()), *moved.find("LABEL"));
  ASSERT_TRUE(box);
  EXPECT_GT(test::countColour(moved.rig.fb, 14, box->left, box->top, box->right, box->bottom), 10);
  // The old place (rows up to 170, the new box starts near 215) is empty.
  ASSERT_GT(box->top, 200);
  EXPECT_EQ(test::countColour(moved.rig.fb, 0, 0, 0, 639, 170), 640 * 171) << "no text or outline left behind";
}

// ---- double click -----------------------------------------------------------

TEST(MouseDoubleClick, EditsTheLabelUnderThePointer) {
  Desk probe("", {{"ONE", 200, 150}, {"TWO", 200, 250}});
  const Point p = boxMiddle(probe.s(), *probe.find("ONE"));
  Desk d("dblclick " + at(p.x, p.y) + " \"X\" Enter", {{"ONE", 200, 150}, {"TWO", 200, 250}});
  d.select("TWO");
  d.run();
  EXPECT_EQ(d.find("ONEX") != nullptr, true);
  EXPECT_EQ(d.s().editor.selectedLabel, d.find("ONEX"));
  EXPECT_NE(d.find("TWO"), nullptr);
  EXPECT_FALSE(d.s().state.graphSaved);
}

TEST(MouseDoubleClick, ElsewhereStartsNoEdit) {
  Desk d("dblclick 500 400 \"X\" Enter", {{"ONE", 200, 150}});
  d.select("ONE");
  d.run();
  EXPECT_NE(d.find("ONE"), nullptr);
  EXPECT_EQ(d.find("ONEX"), nullptr);
  EXPECT_TRUE(d.s().state.graphSaved);
}

// ---- the wheel --------------------------------------------------------------

// Screen position (fractional, the middle of a pixel is +0.5) of an
// unzoomed place under the map.
// The graph's own mapping (milsToScreen): across, and down below the graph
// area's top 7 pixels, which the zoom leaves where they are.
double screenOf(double unzoomed, int16_t view, int16_t centre, int16_t zoom) { return (unzoomed - view + centre) * zoom; }
double unzoomedOf(int p, int16_t view, int16_t centre, int16_t zoom) { return (p + 0.5) / zoom - centre + view; }
double screenDownOf(double unzoomed, int16_t view, int16_t centre, int16_t zoom) {
  return screenOf(unzoomed, view, centre, zoom) + frame::kTopPixels;
}
double unzoomedDownOf(int p, int16_t view, int16_t centre, int16_t zoom) {
  return unzoomedOf(p - frame::kTopPixels, view, centre, zoom);
}

TEST(MouseWheel, ZoomsInAndOutKeepingThePointUnderThePointer) {
  struct Case {
    int notches, x, y;
  };
  // Notches applied in turn, each around its own point.
  const std::vector<Case> steps{{1, 100, 100}, {1, 100, 100}, {2, 500, 50}, {-1, 37, 411}, {-3, 620, 300}, {1, 321, 213}};
  std::string keys;
  for (const Case& c : steps) keys += "wheel " + std::to_string(c.notches) + " " + at(c.x, c.y) + " ";
  // Replays the steps one at a time, checking each.
  Desk d("", {});
  for (const Case& c : steps) {
    Desk step("wheel " + std::to_string(c.notches) + " " + at(c.x, c.y), {});
    step.s().map = d.s().map;
    const ScreenMap before = step.s().map;
    step.run();
    const ScreenMap& m = step.s().map;
    int zoom = before.zoom;
    for (int i = 0; i < std::abs(c.notches); ++i) zoom = c.notches > 0 ? zoom * 2 : std::max(1, zoom / 2);
    EXPECT_EQ(m.zoom, zoom) << c.x << "," << c.y;
    const double ux = unzoomedOf(c.x, before.viewX, before.centreX, before.zoom);
    const double uy = unzoomedDownOf(c.y, before.viewY, before.centreY, before.zoom);
    // Within half an unzoomed pixel, so within a screen pixel up to zoom 2.
    EXPECT_LE(std::fabs(screenOf(ux, m.viewX, m.centreX, m.zoom) - (c.x + 0.5)), std::max(1.0, m.zoom / 2.0));
    EXPECT_LE(std::fabs(screenDownOf(uy, m.viewY, m.centreY, m.zoom) - (c.y + 0.5)), std::max(1.0, m.zoom / 2.0));
    d.s().map = m;
  }
  // The same steps in one script end in the same map.
  Desk all(keys, {});
  all.run();
  EXPECT_EQ(all.s().map.zoom, d.s().map.zoom);
  EXPECT_EQ(all.s().map.viewX, d.s().map.viewX);
  EXPECT_EQ(all.s().map.viewY, d.s().map.viewY);
}

TEST(MouseWheel, KeepsTheLimitsOfExpandAndContract) {
  // In past 16: refused with the chirp.
  Desk in("wheel 5 100 100 wheel 1 200 200", {});
  in.run();
  EXPECT_EQ(in.s().map.zoom, kMaxZoom);
  EXPECT_EQ(test::countLine(in.rig, "beep"), 2);
  // Out at zoom 1: the whole page with the viewpoint in the middle, as contract.
  Desk out("wheel 1 100 100 wheel -2 600 400", {});
  out.run();
  EXPECT_EQ(out.s().map.zoom, 1);
  EXPECT_EQ(out.s().map.viewX, out.s().map.centreX);
  EXPECT_EQ(out.s().map.viewX, 639 / 2);
  EXPECT_EQ(out.s().map.viewY, out.s().map.centreY);
  EXPECT_EQ(test::countLine(out.rig, "beep"), 0);
  // Over the console: nothing.
  Desk console("wheel 1 100 460", {});
  console.run();
  EXPECT_EQ(console.s().map.zoom, 1);
}

TEST(MouseWheel, AZoomedLabelStaysUnderThePointer) {
  Desk d("", {{"LABEL", 400, 300}});
  const Point p = boxMiddle(d.s(), *d.find("LABEL"));
  Desk w("wheel 1 " + at(p.x, p.y) + " wheel 1 " + at(p.x, p.y), {{"LABEL", 400, 300}});
  w.run();
  ASSERT_EQ(w.s().map.zoom, 4);
  EXPECT_EQ(labelAt(w.s(), p.x, p.y), w.find("LABEL"));
}

// ---- layout and copyblock screens --------------------------------------------

TEST(MouseDrag, MovesTheGraphBoxOnTheLayoutScreenAsTheKeysDo) {
  // Each key moves the box half a screen pixel: a drag of 3 across and 2 up
  // is six Rights and four Ups.
  Desk keys("F8 Right Right Right Right Right Right Up Up Up Up Esc", {});
  keys.run();
  Desk mouse("F8 drag 300 200 303 198 Esc", {});
  mouse.run();
  Desk still("F8 Esc", {});
  still.run();
  EXPECT_NE(keys.s().doc.layout.originY, still.s().doc.layout.originY);
  EXPECT_EQ(mouse.document(), keys.document());
  EXPECT_TRUE(mouse.s().doc.layout.layoutChanged);
  EXPECT_FALSE(mouse.s().state.graphSaved);
}

TEST(MouseDrag, MovesTheShownCopyblockAsTheKeysDo) {
  Desk keys("F7 F7 Right Right Right Right Right Down Down Esc", {});
  keys.run();
  Desk mouse("F7 F7 drag 300 200 305 202 Esc", {});
  mouse.run();
  Desk still("F7 F7 Esc", {});
  still.run();
  const Copyblock& k = keys.s().doc.copyblock;
  const Copyblock& m = mouse.s().doc.copyblock;
  EXPECT_NE(k.left, still.s().doc.copyblock.left);
  EXPECT_EQ(m.left, k.left);
  EXPECT_EQ(m.bottom, k.bottom);
  EXPECT_EQ(m.right, k.right);
  EXPECT_EQ(m.top, k.top);
  EXPECT_EQ(mouse.s().editor.copyblockFresh, false);
}

TEST(MouseDrag, LeavesAHiddenCopyblockWhereItIs) {
  Desk d("F7 drag 300 200 350 250 Esc", {});
  const Copyblock before = d.s().doc.copyblock;
  d.run();
  EXPECT_TRUE(d.s().editor.copyblockHidden);
  EXPECT_EQ(d.s().doc.copyblock.left, before.left);
  EXPECT_EQ(d.s().doc.copyblock.bottom, before.bottom);
}

// ---- prompts, text entry and dialogs ignore the mouse ----------------------

TEST(MouseIgnored, AtPromptsTextEntryAndDialogs) {
  Desk probe("", {{"ONE", 200, 150}});
  const Point p = boxMiddle(probe.s(), *probe.find("ONE"));
  const std::string onLabel = at(p.x, p.y);
  struct Case {
    std::string keys;
    const char* text;  // the label's text afterwards
    int zoom;
  } cases[] = {
      // The text entry of Edit: clicks, drags and the wheel change nothing.
      {"F4 click " + onLabel + " \"A\" dblclick " + onLabel + " drag " + onLabel + " 10 10 wheel 1 " + onLabel +
           " \"B\" Enter",
       "ONEAB", 1},
      // The extras menu: the wheel is no zoom there, F2 still contracts.
      {"F6 wheel 3 100 100 F2", "ONE", 1},
      // The save dialog, then its Esc.
      {"F10 dblclick " + onLabel + " Esc", "ONE", 1},
      // The attribute menu.
      {"F2 drag " + onLabel + " 400 400 Esc", "ONE", 1},
  };
  for (const Case& c : cases) {
    Desk d(c.keys, {{"ONE", 200, 150}});
    d.select("ONE");
    d.run();
    const Label* l = d.s().doc.labels.head;
    ASSERT_NE(l, nullptr) << c.keys;
    EXPECT_EQ(l->text, c.text) << c.keys;
    EXPECT_EQ(l->x, 200) << c.keys;
    EXPECT_EQ(l->y, 150) << c.keys;
    EXPECT_EQ(d.s().map.zoom, c.zoom) << c.keys;
    bool traced = false;
    for (const std::string& line : test::traceLines(d.rig)) traced = traced || line.rfind("mouse ", 0) == 0;
    EXPECT_TRUE(traced) << "read and traced: " << c.keys;
  }
}

}  // namespace
}  // namespace tl
