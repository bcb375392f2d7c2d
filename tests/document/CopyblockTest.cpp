// Placing the copyblock from a page layout: the standard frame without a
// file or with the letter box (moved to the bar in the viewgraph format),
// else the bounding box brought into the graph frame, 16-bit throughout.
#include <gtest/gtest.h>

#include "document/Copyblock.h"
#include "document/PageLayout.h"

namespace tl {
namespace {

struct PlacementCase {
  const char* name;
  int16_t box[4];  // left, bottom, right, top in points
  int16_t originX, originY;
  bool rotated, hasName, vg;
  Copyblock expected;
};

PageLayout layoutOf(const PlacementCase& c) {
  PageLayout l;
  l.bboxLeft = c.box[0];
  l.bboxBottom = c.box[1];
  l.bboxRight = c.box[2];
  l.bboxTop = c.box[3];
  l.originX = c.originX;
  l.originY = c.originY;
  l.rotated = c.rotated;
  return l;
}

TEST(CopyblockPlacement, FromTheLayout) {
  const PlacementCase cases[] = {
      {"NoFileIgnoresTheBox", {36, 72, 576, 720}, 1000, 1250, false, false, false, {0, 0, 8500, 6250, 8500, 6250}},
      {"NoFileInTheViewgraphFormat", {36, 72, 576, 720}, 7000, 1500, true, false, true,
       {-250, -130, 8250, 6120, 8500, 6250}},
      {"LetterBoxOfAFileInTheViewgraphFormat", {0, 0, 612, 792}, 7375, 1500, true, true, true,
       {-250, 245, 8250, 6495, 8500, 6250}},
      // A written file with a negative origin: the page turned, every corner below zero but one.
      {"NegativeOriginLandscape", {-36, 72, 576, 720}, 500, 12000, true, true, false,
       {-11000, -7500, -2000, 1000, 9000, 8500}},
      {"PlottingProgramsPortrait", {18, 36, 594, 756}, 1000, 1250, false, true, false,
       {-750, -750, 7250, 9250, 8000, 10000}},
      // The bar position wraps in 16 bits rather than trapping.
      {"ViewgraphBottomWraps", {0, 0, 612, 792}, -32000, 0, true, true, true,
       {-250, 26406, 8250, 32656, 8500, 6250}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Copyblock b = placeCopyblock(layoutOf(c), c.hasName, c.vg);
    EXPECT_EQ(b.left, c.expected.left);
    EXPECT_EQ(b.bottom, c.expected.bottom);
    EXPECT_EQ(b.right, c.expected.right);
    EXPECT_EQ(b.top, c.expected.top);
    EXPECT_EQ(b.width, c.expected.width);
    EXPECT_EQ(b.height, c.expected.height);
  }
}

}  // namespace
}  // namespace tl
