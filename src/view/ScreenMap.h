// Conversions between LIPS units (300 per inch, y down), page mils (graph
// frame, y up), unzoomed screen pixels (label positions) and screen pixels
// (after zoom and viewpoint). Integers are 16-bit signed; rounding is halves
// away from zero.
#pragma once
#include <cstdint>
#include <vector>

#include "document/Num16.h"
#include "document/PixelFrame.h"

namespace tl {

struct Session;
struct Label;

// Round(w x factor), or Round(w / factor), for the w of a band around the
// page, computed with the very same double formula, so that the conversions
// look the pixel up instead of multiplying (dividing) and rounding. Used only
// while the map's factor is still the one it was made from.
enum class TableOp : uint8_t { Multiply, Divide };

struct RoundedTable {
  static constexpr int kLow = -4096, kCount = 20480;
  double factor = 0;
  std::vector<int16_t> rounded;  // [w - kLow]
};

struct ScreenMap {
  int16_t screenMaxX = 639;
  int16_t screenMaxY = 463;
  double lipsPerPixelX = 0, lipsPerPixelY = 0;
  double milsPerLipsX = 0, milsPerLipsY = 0;
  double pixelsPerMilX = 0, pixelsPerMilY = 0;
  int16_t zoom = 1;
  int16_t viewX = 0, viewY = 0;
  int16_t centreX = 0, centreY = 0;
  int16_t screenFactorX = 1, screenFactorY = 1;
  RoundedTable milsX, milsY;  // w x pixelsPerMilX, w x pixelsPerMilY
  RoundedTable lipsX, lipsY;  // w / lipsPerPixelX, w / lipsPerPixelY
  RoundedTable lipsMilsX, lipsMilsY;  // w x milsPerLipsX, w x milsPerLipsY
};

// Sets every field from the graphics mode and the graph viewport.
void computeScreenMap(Session& s);
inline void lipsToScreen(const ScreenMap& m, int16_t& x, int16_t& y);
inline void milsToScreen(const ScreenMap& m, int16_t& x, int16_t& y);
// Make the tables milsToScreen and lipsToScreen look up for the present
// factors (nothing when they are up to date). The results are the same
// without them.
void prepareMilsTables(ScreenMap& m);
void prepareLipsTables(ScreenMap& m);
// The same for lipsToMils (the writer converts every LIPS point).
void prepareLipsMilsTables(ScreenMap& m);
inline void lipsToMils(const ScreenMap& m, int16_t& x, int16_t& y);
// The SetUserCharSize multipliers (per 100, across and down) of a text of the
// given point size at the present zoom. The product points x 100 x zoom is
// taken whole, so large zooms scale the text on instead of wrapping; each
// multiplier is held to 0..32767.
void textMultipliers(const ScreenMap& m, int16_t points, int16_t& multX, int16_t& multY);
// The copyblock rectangle from the page layout (and vgFormat, inputName).
void placeCopyblock(Session& s);
// The separator line at graphBottom; leaves the viewport on the graph area.
void drawSeparator(Session& s);

// The pieces of milsToScreen, shared with ScreenMap.cpp.
namespace mapdetail {
using frame::kMilsLeft;
using frame::kMilsTop;
using frame::kTopPixels;

// Zoom and viewpoint applied to an unzoomed pixel coordinate.
inline int16_t toScreen(int16_t unzoomed, int16_t view, int16_t centre, int16_t zoom) {
  return wrap16(static_cast<long long>(wrap16(static_cast<long long>(unzoomed) - view + centre)) * zoom);
}

// Round(w x factor) kept to 16 bits, from the table when it holds w.
inline int16_t roundedProduct(const RoundedTable& t, int16_t w, double factor) {
  const auto i = static_cast<size_t>(static_cast<long>(w) - RoundedTable::kLow);
  if (i < t.rounded.size() && t.factor == factor) return t.rounded[i];
  return round16(w * factor);
}

// Round(w / divisor) kept to 16 bits, from the table when it holds w.
inline int16_t roundedQuotient(const RoundedTable& t, int16_t w, double divisor) {
  const auto i = static_cast<size_t>(static_cast<long>(w) - RoundedTable::kLow);
  if (i < t.rounded.size() && t.factor == divisor) return t.rounded[i];
  return round16(w / divisor);
}

}  // namespace mapdetail

// Inline: the graph display converts every point of the body on each repaint.
inline void lipsToScreen(const ScreenMap& m, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = toScreen(roundedQuotient(m.lipsX, x, m.lipsPerPixelX), m.viewX, m.centreX, m.zoom);
  y = toScreen(roundedQuotient(m.lipsY, y, m.lipsPerPixelY), m.viewY, m.centreY, m.zoom);
}

inline void lipsToMils(const ScreenMap& m, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = wrap16(roundedProduct(m.lipsMilsX, x, m.milsPerLipsX) + kMilsLeft);
  y = wrap16(kMilsTop - roundedProduct(m.lipsMilsY, wrap16(y - kTopPixels), m.milsPerLipsY));
}

inline void milsToScreen(const ScreenMap& m, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = toScreen(roundedProduct(m.milsX, wrap16(x - kMilsLeft), m.pixelsPerMilX), m.viewX, m.centreX, m.zoom);
  y = wrap16(toScreen(roundedProduct(m.milsY, wrap16(kMilsTop - y), m.pixelsPerMilY), m.viewY, m.centreY, m.zoom) +
             kTopPixels);
}

}  // namespace tl
