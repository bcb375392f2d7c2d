// The copyblock: the rectangle the graph occupies on the page, in mils of the
// graph frame (x to the right, y up). The output's bounding box follows
// from it.
#pragma once
#include <cstdint>

namespace tl {

struct PageLayout;

struct Copyblock {
  int16_t left = 0, bottom = 0, right = 8500, top = 6250;
  int16_t width = 8500, height = 6250;
};

// The copyblock a page layout gives: the layout's bounding box (points)
// brought into the graph frame through its origin (mils) and rotation.
// Without a graph file (hasName false) or with the default letter box it is
// the standard 8500 x 6250 frame, at the origin or, in the viewgraph format,
// moved left and down to the bar.
Copyblock placeCopyblock(const PageLayout& layout, bool hasName, bool vgFormat);

}  // namespace tl
