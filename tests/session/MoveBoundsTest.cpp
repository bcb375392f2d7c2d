// The room of the movement loops: the step rule, and key scripts that used to
// push a label, the copyblock or the layout's graph box so far that a 16-bit
// position wrapped (a label saved at y -30070 mils, one printed on the left
// at zoom 16, a copyblock and a bounding box off the sheet).
#include "session/MoveBounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "document/PixelFrame.h"
#include "labels/WorkingCopy.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

TEST(StepWithin, StopsBeforeLeavingAndNeverGoesFurtherOut) {
  const Span span{1, 100};
  const struct {
    int v, d, to;
  } cases[] = {{50, 1, 51},   {50, -10, 40}, {95, 10, 95},  {90, 10, 100}, {10, -10, 10}, {11, -10, 1},
               {100, 1, 100}, {1, -1, 1},    {500, 1, 500}, {500, -1, 499}, {-5, 1, -4},  {-5, -1, -5}};
  for (const auto& c : cases) EXPECT_EQ(stepWithin(c.v, c.d, span), c.to) << c.v << " + " << c.d;
}

// A started screen after the per-graph reset, with no graph loaded.
struct Editing {
  explicit Editing(const std::string& keys) : rig(keys) {
    rig.startDisplay();
    perGraphReset(rig.s());
  }
  Session& s() { return rig.s(); }
  void run() {
    const int code = test::runCommandLoop(s());
    EXPECT_TRUE(code == 3 || code == -1) << code;
  }
  test::Rig rig;
};

std::string repeated(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key + " ";
  return out;
}

// A label's page position, read back as the reopened file would place it.
void expectLabelReadsBackInPlace(const Session& s, const Label& l, const char* what) {
  const MilsPoint at = labelMils(s.doc.frame, l);
  int16_t x = at.x, y = at.y;
  milsToUnzoomed(s.doc.frame, x, y);
  EXPECT_LE(std::abs(x - l.x), 1) << what << ": x " << l.x << " -> " << at.x << " mils -> " << x;
  EXPECT_LE(std::abs(y - l.y), 1) << what << ": y " << l.y << " -> " << at.y << " mils -> " << y;
}

TEST(MoveRoom, LabelsStopAtTheSheetPlusOneScreen) {
  const struct {
    const char* name;
    std::string keys;
    int zoom;
  } cases[] = {{"200 PgDn", repeated("PgDn", 200), 1},
               {"200 PgUp", repeated("PgUp", 200), 1},
               {"400 Ctrl-Right at zoom 16", repeated("Ctrl-Right", 400), 16},
               {"400 Ctrl-Left", repeated("Ctrl-Left", 400), 1}};
  for (const auto& c : cases) {
    Editing t("F1 \"x\" Enter " + c.keys);
    t.s().map.zoom = static_cast<int16_t>(c.zoom);
    t.run();
    const Label* l = t.s().editor.selectedLabel;
    ASSERT_NE(l, nullptr) << c.name;
    const MoveRoom room = labelRoom(t.s());
    EXPECT_GE(l->x, room.x.lo) << c.name;
    EXPECT_LE(l->x, room.x.hi) << c.name;
    EXPECT_GE(l->y, room.y.lo) << c.name;
    EXPECT_LE(l->y, room.y.hi) << c.name;
    expectLabelReadsBackInPlace(t.s(), *l, c.name);
  }
}

// The label moved right at zoom 16 prints right of where it started.
TEST(MoveRoom, LabelMovedRightAtZoomSixteenStaysOnTheRight) {
  Editing still("F1 \"x\" Enter");
  still.s().map.zoom = 16;
  still.run();
  Editing t("F1 \"x\" Enter " + repeated("Ctrl-Right", 400));
  t.s().map.zoom = 16;
  t.run();
  ASSERT_NE(still.s().editor.selectedLabel, nullptr);
  ASSERT_NE(t.s().editor.selectedLabel, nullptr);
  EXPECT_GT(labelMils(t.s().doc.frame, *t.s().editor.selectedLabel).x,
            labelMils(still.s().doc.frame, *still.s().editor.selectedLabel).x + 10000);
}

// The copyblock keeps its size and stays within the room: its corners never wrap.
TEST(MoveRoom, CopyblockStopsAtTheSheetPlusOneScreen) {
  for (const char* key : {"Right", "Left", "Up", "Down"}) {
    Editing t("F7 " + repeated(key, 3000) + "Esc");
    t.run();
    const Copyblock& cb = t.s().doc.copyblock;
    const MoveRoom room = copyblockRoom(t.s());
    EXPECT_EQ(cb.right - cb.left, 8500) << key;
    EXPECT_EQ(cb.top - cb.bottom, 6250) << key;
    EXPECT_GE(cb.left, room.x.lo) << key;
    EXPECT_LE(cb.right, room.x.hi) << key;
    EXPECT_GE(cb.bottom, room.y.lo) << key;
    EXPECT_LE(cb.top, room.y.hi) << key;
    // Off the sheet by at most about a screen (10 inches across, 8 down).
    EXPECT_LT(cb.right, 9500 + 10100) << key;
    EXPECT_GT(cb.left, -1500 - 10100) << key;
  }
}

// On the layout screen the graph box keeps its size in the bounding box.
TEST(MoveRoom, LayoutGraphBoxKeepsItsBoundingBox) {
  for (const char* key : {"Ctrl-Right", "Ctrl-Left", "PgUp", "PgDn"}) {
    Editing t("F8 " + repeated(key, 400) + "Esc");
    t.run();
    const PageLayout& l = t.s().doc.layout;
    EXPECT_EQ(l.bboxWidth, 450) << key;
    EXPECT_EQ(l.bboxHeight, 612) << key;
    // Within the sheet (612 x 792 points) plus one screen of it.
    EXPECT_GE(l.bboxLeft, -612 - 100) << key;
    EXPECT_LE(l.bboxRight, 2 * 612 + 100) << key;
    EXPECT_GE(l.bboxBottom, -792 - 100) << key;
    EXPECT_LE(l.bboxTop, 2 * 792 + 100) << key;
  }
}

}  // namespace
}  // namespace tl
