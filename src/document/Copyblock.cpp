// Placing the copyblock from the page layout. Every integer step keeps the
// low 16 bits; reals are rounded halves away from zero.
#include "document/Copyblock.h"

#include <utility>

#include "document/Num16.h"
#include "document/PageLayout.h"

namespace tl {

namespace {

constexpr double kMilsPerPoint = 1000.0 / 72.0;

bool isDefaultBox(const PageLayout& p) {
  return p.bboxLeft == 0 && p.bboxBottom == 0 && p.bboxRight == 612 && p.bboxTop == 792;
}

}  // namespace

Copyblock placeCopyblock(const PageLayout& p, bool hasName, bool vgFormat) {
  Copyblock c;
  if (!hasName || isDefaultBox(p)) {
    if (vgFormat) {
      c.left = -250;
      c.bottom = wrap16(p.originX - 7130);
    } else {
      c.left = 0;
      c.bottom = 0;
    }
    c.width = 8500;
    c.height = 6250;
    c.right = wrap16(c.left + c.width);
    c.top = wrap16(c.bottom + c.height);
    return c;
  }
  if (p.rotated) {
    // The frame is the page turned by 90 degrees: page y is frame x, page x is frame -y.
    c.left = wrap16(round16(p.bboxBottom * kMilsPerPoint) - p.originY);
    c.bottom = wrap16(p.originX - round16(p.bboxLeft * kMilsPerPoint));
    c.right = wrap16(round16(p.bboxTop * kMilsPerPoint) - p.originY);
    c.top = wrap16(p.originX - round16(p.bboxRight * kMilsPerPoint));
  } else {
    c.left = round16(p.bboxLeft * kMilsPerPoint - p.originX);
    c.bottom = round16(p.bboxBottom * kMilsPerPoint - p.originY);
    c.right = round16(p.bboxRight * kMilsPerPoint - p.originX);
    c.top = round16(p.bboxTop * kMilsPerPoint - p.originY);
  }
  if (c.right < c.left) std::swap(c.left, c.right);
  if (c.top < c.bottom) std::swap(c.bottom, c.top);
  c.width = wrap16(c.right - c.left);
  c.height = wrap16(c.top - c.bottom);
  return c;
}

}  // namespace tl
