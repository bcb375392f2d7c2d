// The page-to-screen mapping: factors computed once per cycle from the
// graphics mode, and the conversions between LIPS units (300 per inch, y
// down), page mils (graph frame, y up), unzoomed screen pixels (label
// positions) and screen pixels (after zoom and viewpoint, y down).
// Every integer step keeps the low 16 bits; reals are rounded halves away
// from zero. Also places the copyblock from the page layout and draws the
// separator line above the console window.
#include "view/ScreenMap.h"

#include <algorithm>
#include <cmath>

#include "document/Label.h"
#include "document/Num16.h"
#include "shell/Session.h"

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

void computeScreenMap(Session& s) {
  ScreenMap& m = s.map;
  m.screenMaxX = wrap16(s.gfx.getMaxX());
  m.screenMaxY = wrap16(static_cast<long long>(s.gfx.getMaxY()) - s.state.lineHeight);
  const PixelFrame f = makePixelFrame(m.screenMaxX, m.screenMaxY);
  s.doc.frame = f;
  m.lipsPerPixelX = f.lipsPerPixelX;
  m.lipsPerPixelY = f.lipsPerPixelY;
  m.milsPerLipsX = f.milsPerLipsX;
  m.milsPerLipsY = f.milsPerLipsY;
  m.pixelsPerMilX = f.pixelsPerMilX;
  m.pixelsPerMilY = f.pixelsPerMilY;
  m.zoom = 1;
  m.viewX = div16(m.screenMaxX, 2);
  m.viewY = div16(m.screenMaxY, 2);
  m.centreX = m.viewX;
  m.centreY = m.viewY;
  s.gfx.setViewPort(0, 0, m.screenMaxX, s.state.graphBottom - 1, true);
  m.screenFactorX = div16(720, m.screenMaxX);
  m.screenFactorY = div16(576, m.screenMaxY);
}

void textMultipliers(const ScreenMap& m, int16_t points, int16_t& multX, int16_t& multY) {
  const long long product = static_cast<long long>(points) * 100 * m.zoom;
  auto scaled = [product](long long divisor) -> int16_t {
    if (divisor <= 0) return 0;
    return static_cast<int16_t>(std::clamp<long long>(product / divisor, 0, 32767));
  };
  multX = scaled(static_cast<long long>(m.screenFactorX) * 35);
  multY = scaled(static_cast<long long>(m.screenFactorY) * 44);
}

void placeCopyblock(Session& s) {
  s.doc.copyblock = placeCopyblock(s.doc.layout, !s.state.inputName.empty(), s.doc.vgFormat);
}

void drawSeparator(Session& s) {
  // Runs before the first computeScreenMap too, so the width comes from the mode.
  const int maxX = s.gfx.getMaxX();
  const int bottom = s.state.graphBottom;
  s.gfx.setColor(s.state.colourDisplay ? 14 : 15);
  s.gfx.setViewPort(0, 0, maxX, bottom, true);
  s.gfx.line(0, bottom, maxX, bottom);
  s.gfx.setViewPort(0, 0, maxX, bottom - 1, true);
}

}  // namespace tl
