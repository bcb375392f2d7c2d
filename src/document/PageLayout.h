// Where the graph lands on the page: the bounding box in points and the
// origin in mils (thousandths of an inch), with the landscape flag.
#pragma once
#include <cstdint>

#include "document/Num16.h"

namespace tl {

struct PageLayout {
  int16_t bboxLeft = 0;
  int16_t bboxBottom = 0;
  int16_t bboxRight = 612;
  int16_t bboxTop = 792;
  int16_t bboxWidth = 612;
  int16_t bboxHeight = 792;
  int16_t originX = 7375;
  int16_t originY = 1500;
  bool rotated = true;
  bool layoutChanged = false;
};

inline constexpr PageLayout kDefaultPageLayout{};

// The viewgraph furniture in the graph's frame (mils), placed on the sheet
// whichever way it lies: the bar 1.75 inches under the sheet's top edge and
// across it, the logo's reference point 0.75 inch above the bottom edge.
// Landscape: the frame's x runs up the page and its y along the page's -x
// (so the page's left edge is the sheet's top); the bar spans the frame's
// -1000 to 9500 and the logo stands at frame x 3800. Portrait: the frame is
// the page moved to the origin; the bar spans the 8.5-inch width and the
// logo stands 3.8 inches from the left edge.
struct VgBar {
  int16_t left = 0, right = 0, y = 0;
};
inline VgBar vgBar(const PageLayout& p) {
  if (p.rotated) return {-1000, 9500, wrap16(p.originX - 1750)};
  return {wrap16(-p.originX), wrap16(8500 - p.originX), wrap16(11000 - 1750 - p.originY)};
}
struct VgLogoPoint {
  int16_t x = 0, y = 0;
};
inline VgLogoPoint vgLogoPoint(const PageLayout& p) {
  if (p.rotated) return {3800, wrap16(p.originX - 7750)};
  return {wrap16(3800 - p.originX), wrap16(750 - p.originY)};
}

}  // namespace tl
