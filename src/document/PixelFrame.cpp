// The pixel frame's factors and the label conversions that use them.
#include "document/PixelFrame.h"

#include "document/Label.h"
#include "document/Num16.h"

namespace tl {

PixelFrame makePixelFrame(int16_t maxX, int16_t maxY) {
  PixelFrame f;
  f.lipsPerPixelX = 3000.0 / maxX;
  f.lipsPerPixelY = 2400.0 / maxY;
  f.milsPerLipsX = 10000.0 / 3000.0;
  f.milsPerLipsY = 10000.0 / 3000.0;
  f.pixelsPerMilX = 1.0 / (f.milsPerLipsX * f.lipsPerPixelX);
  f.pixelsPerMilY = 1.0 / (f.milsPerLipsY * f.lipsPerPixelY);
  return f;
}

MilsPoint labelMils(const PixelFrame& f, const Label& label) {
  // The label's position is unsigned; y - 7 may go below zero.
  const int16_t lipsX = round16(static_cast<double>(label.x) * f.lipsPerPixelX);
  const int16_t lipsY = round16((static_cast<double>(label.y) - frame::kTopPixels) * f.lipsPerPixelY);
  return {wrap16(round16(lipsX * f.milsPerLipsX) + frame::kMilsLeft),
          wrap16(frame::kMilsTop - round16(lipsY * f.milsPerLipsY))};
}

// The differences are taken whole before the scale: wrapped first, a point
// far from the graph area would land on the other side of it.
void milsToUnzoomed(const PixelFrame& f, int16_t& x, int16_t& y) {
  x = round16((static_cast<long>(x) - frame::kMilsLeft) * f.pixelsPerMilX);
  y = wrap16(round16((frame::kMilsTop - static_cast<long>(y)) * f.pixelsPerMilY) + frame::kTopPixels);
}

void lipsToUnzoomed(const PixelFrame& f, int16_t& x, int16_t& y) {
  x = round16(x / f.lipsPerPixelX);
  y = wrap16(round16((static_cast<long>(y) - frame::kTopPixels) / f.lipsPerPixelY) + frame::kTopPixels);
}

}  // namespace tl
