// Where the graph lands on the page: the bounding box in points and the
// origin in mils (thousandths of an inch), with the landscape flag.
#pragma once
#include <cstdint>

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

}  // namespace tl
