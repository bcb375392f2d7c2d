// The pixel frame of a document: label positions are unzoomed screen pixels
// of the display mode the document is edited in (x to the right, y down,
// the graph area's top 7 pixels below its first row), and these factors tie
// them to LIPS units (300 per inch, y down) and page mils (thousandths of an
// inch in the graph frame, y up). Integers are 16-bit signed; reals are
// rounded halves away from zero.
#pragma once
#include <cstdint>

namespace tl {

struct Label;

struct PixelFrame {
  double lipsPerPixelX = 0, lipsPerPixelY = 0;
  double milsPerLipsX = 0, milsPerLipsY = 0;
  double pixelsPerMilX = 0, pixelsPerMilY = 0;
};

// The frame of a graph area whose largest pixel coordinates are maxX, maxY.
PixelFrame makePixelFrame(int16_t maxX, int16_t maxY);

struct MilsPoint {
  int16_t x = 0, y = 0;
};

// Page mils of a label's reference point.
MilsPoint labelMils(const PixelFrame& f, const Label& label);
// Page mils (graph frame) to unzoomed pixels.
void milsToUnzoomed(const PixelFrame& f, int16_t& x, int16_t& y);
// LIPS units to unzoomed pixels.
void lipsToUnzoomed(const PixelFrame& f, int16_t& x, int16_t& y);

// Left edge of the graph area, and its top (7 pixels down), in mils.
namespace frame {
constexpr int kMilsLeft = -1000;
constexpr int kMilsTop = 6370;
constexpr int kTopPixels = 7;
}  // namespace frame

}  // namespace tl
