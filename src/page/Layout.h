// The page layout screen (F8): sheet, graph box, margins, orientation.
// Sheet positions are mils from the shown sheet's lower-left corner (y up);
// the sheet's outline is in screen pixels (y down); the bounding box that
// leaving the screen produces is in points.
#pragma once
#include <cstdint>

namespace tl {

struct Session;
struct PageLayout;
struct Copyblock;

// The sheet's outline on the screen, in screen pixels.
struct PaperBox {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  int16_t width = 0, height = 0;
};

// What the layout screen shows: the sheet in the orientation shown, its
// scale, and where the graph origin lies on it.
struct LayoutView {
  PaperBox paper;
  int16_t paperWidth = 11000;  // mils
  int16_t paperHeight = 8500;  // mils
  double pixelsPerMilX = 0;
  double pixelsPerMilY = 0;  // negative: sheet y grows upward, screen y downward
  int16_t shownOriginX = 0;  // mils from the sheet's left edge
  int16_t shownOriginY = 0;  // mils from the sheet's bottom edge
};

// The four margins in mils; negative when the box leaves the sheet.
struct Margins {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};

void layoutScreen(Session& s);

// The sheet, its scale and the shown origin for the screen size and the
// layout's orientation and origin.
LayoutView layoutViewFor(int maxX, int maxY, int lineHeight, const PageLayout& layout);
Margins marginsOf(const LayoutView& view, const Copyblock& cb);
// Home: the box's middle on the sheet's middle (with the VG format on a
// landscape sheet, the vertical place follows the VG bar instead).
void centreGraph(Session& s, LayoutView& view);
// The shown place becomes the layout's origin and bounding box.
void applyLayout(Session& s, const LayoutView& view);

}  // namespace tl
