// The copyblock: the rectangle the graph occupies on the page, in mils of the
// graph frame (x to the right, y up). The output's bounding box follows
// from it.
#pragma once
#include <cstdint>

namespace tl {

struct Copyblock {
  int16_t left = 0, bottom = 0, right = 8500, top = 6250;
  int16_t width = 8500, height = 6250;
};

}  // namespace tl
