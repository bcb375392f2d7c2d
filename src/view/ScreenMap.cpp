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
#include <utility>

#include "document/Label.h"
#include "document/Num16.h"
#include "shell/Session.h"

namespace tl {

namespace {

constexpr double kMilsPerPoint = 1000.0 / 72.0;

using mapdetail::kMilsLeft;
using mapdetail::kMilsTop;
using mapdetail::kTopPixels;
using mapdetail::toScreen;

bool isDefaultBox(const PageLayout& p) {
  return p.bboxLeft == 0 && p.bboxBottom == 0 && p.bboxRight == 612 && p.bboxTop == 792;
}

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
  const PageLayout& p = s.doc.layout;
  Copyblock& c = s.doc.copyblock;
  if (s.state.inputName.empty() || isDefaultBox(p)) {
    if (s.doc.vgFormat) {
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
    return;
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
