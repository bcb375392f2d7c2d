// The page-to-screen mapping: factors computed once per cycle from the
// graphics mode, and the conversions between LIPS units (300 per inch, y
// down), page mils (graph frame, y up), unzoomed screen pixels (label
// positions) and screen pixels (after zoom and viewpoint, y down).
// Every integer step keeps the low 16 bits; reals are rounded halves away
// from zero.
#include "view/ScreenMap.h"

#include <algorithm>
#include <cmath>

#include "document/Label.h"
#include "document/Num16.h"

namespace tl {

namespace {

using mapdetail::kMilsLeft;
using mapdetail::kMilsTop;
using mapdetail::kTopPixels;
using mapdetail::toScreen;

}  // namespace

namespace mapdetail {
int16_t roundFar(double v) { return round16(v); }
int16_t divideRounded(int16_t w, double divisor) { return roundNear(w / divisor); }
}  // namespace mapdetail

void textMultipliers(const ScreenMap& m, int16_t points, int16_t& multX, int16_t& multY) {
  const long long product = static_cast<long long>(points) * 100 * m.zoom;
  auto scaled = [product](long long divisor) -> int16_t {
    if (divisor <= 0) return 0;
    return static_cast<int16_t>(std::clamp<long long>(product / divisor, 0, 32767));
  };
  multX = scaled(static_cast<long long>(m.screenFactorX) * 35);
  multY = scaled(static_cast<long long>(m.screenFactorY) * 44);
}

}  // namespace tl
