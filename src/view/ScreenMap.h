// Conversions between LIPS units (300 per inch, y down), page mils (graph
// frame, y up), unzoomed screen pixels (label positions) and screen pixels
// (after zoom and viewpoint). Integers are 16-bit signed; rounding is halves
// away from zero.
#pragma once
#include <cmath>
#include <cstdint>

#include "document/Num16.h"
#include "document/PixelFrame.h"

namespace tl {

struct Label;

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
};

inline void lipsToScreen(const ScreenMap& m, int16_t& x, int16_t& y);
inline void milsToScreen(const ScreenMap& m, int16_t& x, int16_t& y);
inline void lipsToMils(const ScreenMap& m, int16_t& x, int16_t& y);
// lipsToScreen for the repaint, which converts every point of a LIPS body:
// the same pixels, worked out in integers while the map's factors are the
// mode's own (3000 LIPS units across maxX pixels, 2400 down maxY).
struct LipsScale {
  explicit LipsScale(const ScreenMap& m)
      : divisorX(m.lipsPerPixelX), divisorY(m.lipsPerPixelY),
        pixelsAcross(m.screenMaxX > 0 && m.lipsPerPixelX == 3000.0 / m.screenMaxX ? m.screenMaxX : 0),
        pixelsDown(m.screenMaxY > 0 && m.lipsPerPixelY == 2400.0 / m.screenMaxY ? m.screenMaxY : 0) {}
  double divisorX, divisorY;
  long pixelsAcross, pixelsDown;  // 0: the factor is not the mode's, divide
};
inline void lipsToScreen(const ScreenMap& m, const LipsScale& q, int16_t& x, int16_t& y);
// The SetUserCharSize multipliers (per 100, across and down) of a text of the
// given point size at the present zoom. The product points x 100 x zoom is
// taken whole, so large zooms scale the text on instead of wrapping; each
// multiplier is held to 0..32767.
void textMultipliers(const ScreenMap& m, int16_t points, int16_t& multX, int16_t& multY);

// The pieces of milsToScreen, shared with ScreenMap.cpp.
namespace mapdetail {
using frame::kMilsLeft;
using frame::kMilsTop;
using frame::kTopPixels;

// Zoom and viewpoint applied to an unzoomed pixel coordinate.
inline int16_t toScreen(int16_t unzoomed, int16_t view, int16_t centre, int16_t zoom) {
  return wrap16(static_cast<long long>(wrap16(static_cast<long long>(unzoomed) - view + centre)) * zoom);
}

// round16(v) for the conversions' products and quotients, which lie far
// inside the range of long long: there the cast after adding (below zero
// subtracting) a half truncates to what roundHalfAway's floor (ceil) gives,
// without a library call. Anything else takes round16 itself.
int16_t roundFar(double v);  // round16, kept out of line
inline int16_t roundNear(double v) {
  if (!(std::fabs(v) < 1e15)) [[unlikely]]
    return roundFar(v);
  // v + copysign(0.5, v) is v - 0.5 below zero and v + 0.5 from it on, with
  // no branch on the sign.
  return wrap16(static_cast<long long>(v + std::copysign(0.5, v)));
}

// round16(w / divisor), kept out of line for the integer paths' rare cases.
int16_t divideRounded(int16_t w, double divisor);

// round16(w / (units / pixels)), as the map's double divisor gives it, in
// integers: that quotient lies within 1e-11 of the fraction w x pixels /
// units, and such a fraction is either a half or at least 1 / units away
// from one, so both round alike except on a half, where the division
// decides. pixels 0 always divides.
template <long kUnits>
inline int16_t roundLips(int16_t w, long pixels, double divisor) {
  if (pixels == 0) [[unlikely]]
    return divideRounded(w, divisor);
  const long n = w * pixels;
  const long whole = n / kUnits;
  const long rest = n - whole * kUnits;
  if (rest == kUnits / 2 || rest == -kUnits / 2) [[unlikely]]
    return divideRounded(w, divisor);
  // Without branches: which way a point rounds cannot be foreseen.
  return wrap16(whole + static_cast<long>(rest > kUnits / 2) - static_cast<long>(rest < -kUnits / 2));
}

}  // namespace mapdetail

// Inline: the graph display converts every point of the body on each repaint.
// A LIPS y is taken 7 units up, as the LIPS translation takes it to page
// mils, and the graph area's top 7 pixels are added after the zoom, as for
// page mils: a LIPS point lands on the pixel where its translation prints.
inline void lipsToScreen(const ScreenMap& m, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = toScreen(roundNear(x / m.lipsPerPixelX), m.viewX, m.centreX, m.zoom);
  y = wrap16(toScreen(roundNear(wrap16(y - kTopPixels) / m.lipsPerPixelY), m.viewY, m.centreY, m.zoom) + kTopPixels);
}

inline void lipsToScreen(const ScreenMap& m, const LipsScale& q, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = toScreen(roundLips<3000>(x, q.pixelsAcross, q.divisorX), m.viewX, m.centreX, m.zoom);
  y = wrap16(toScreen(roundLips<2400>(wrap16(y - kTopPixels), q.pixelsDown, q.divisorY), m.viewY, m.centreY, m.zoom) +
             kTopPixels);
}

inline void lipsToMils(const ScreenMap& m, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = wrap16(roundNear(x * m.milsPerLipsX) + kMilsLeft);
  y = wrap16(kMilsTop - roundNear(wrap16(y - kTopPixels) * m.milsPerLipsY));
}

inline void milsToScreen(const ScreenMap& m, int16_t& x, int16_t& y) {
  using namespace mapdetail;
  x = toScreen(roundNear(wrap16(x - kMilsLeft) * m.pixelsPerMilX), m.viewX, m.centreX, m.zoom);
  y = wrap16(toScreen(roundNear(wrap16(kMilsTop - y) * m.pixelsPerMilY), m.viewY, m.centreY, m.zoom) + kTopPixels);
}

}  // namespace tl
