// Autosize over a figure: the copyblock fits the figure's ink (its box when
// the ink is not known) and the labels, in page mils of the graph frame.
#include <gtest/gtest.h>

#include <cmath>

#include "FigureSupport.h"
#include "TestSupport.h"
#include "document/LabelList.h"
#include "page/Autosize.h"

namespace tl {
namespace {

using test::Rig;

TEST(FigureAutosize, FitsTheInkAndTheLabels) {
  struct Case {
    const char* name;
    PointBox ink;
    bool label;  // a label right of the figure
  };
  const PointBox box{0, 0, 432, 288};  // 6 x 4 inches: frame x 1000..7000, y 370..4370
  const Case cases[] = {
      {"ink box", {72, 36, 360, 216}, false},
      {"no ink known: the box", {}, false},
      {"ink box and a label", {72, 36, 360, 216}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.startDisplay();
    Session& s = rig.s();
    s.state.inputName = "plot.eps";
    test::setFigure(s.doc, test::testEps(box, {{72, 36, 360, 216}}), box, c.ink);
    ASSERT_EQ(s.doc.figure.frameX, 1000);
    ASSERT_EQ(s.doc.figure.frameY, 370);
    if (c.label) {
      Label* l = insertLabel(s.doc.labels);
      l->text = "Label";
      l->pointSize = 20;
      int16_t x = 7500, y = 2000;
      milsToUnzoomed(s.doc.frame, x, y);
      l->x = static_cast<uint16_t>(x);
      l->y = static_cast<uint16_t>(y);
    }
    autosizeCopyblock(s);
    const Copyblock& cb = s.doc.copyblock;
    const PointBox& b = c.ink.width() > 0 ? c.ink : box;
    EXPECT_NEAR(cb.left, 1000 + b.left * 1000 / 72, 1);
    EXPECT_NEAR(cb.bottom, 370 + b.bottom * 1000 / 72, 1);
    EXPECT_NEAR(cb.top, 370 + b.top * 1000 / 72, 1);
    if (c.label) {
      EXPECT_GT(cb.right, 7500 + 500);  // the label's text
    } else {
      EXPECT_NEAR(cb.right, 1000 + b.right * 1000 / 72, 1);
    }
    EXPECT_EQ(cb.width, cb.right - cb.left);
    EXPECT_EQ(cb.height, cb.top - cb.bottom);
  }
}

}  // namespace
}  // namespace tl
