// Bounds of the movement loops, from the page layout and the screen map.
// The sheet is found in the graph frame through the layout's origin and
// rotation (landscape turns the graph 90 degrees: page = origin + (-y, x)).
#include "session/MoveBounds.h"

#include <algorithm>

#include "document/PageLayout.h"
#include "document/PixelFrame.h"
#include "session/Session.h"

namespace tl {

namespace {

// Sheet sides in mils, upright.
constexpr int kShortSide = 8500;
constexpr int kLongSide = 11000;
// Unzoomed pixels from the screen's centre that stay inside 16 bits at the
// largest zoom (16 x 2047 < 32768).
constexpr int kZoomSafePixels = 2047;
// Page mils kept clear of the 16-bit limits.
constexpr int kMilsLimit = 32000;

Span intersect(Span a, Span b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// The sheet in graph-frame mils.
MoveRoom sheetInGraphFrame(const PageLayout& l) {
  if (l.rotated) return {{-l.originY, kLongSide - l.originY}, {l.originX - kShortSide, l.originX}};
  return {{-l.originX, kShortSide - l.originX}, {-l.originY, kLongSide - l.originY}};
}

// Unzoomed pixels that show on screen without wrapping at any zoom, for any
// viewpoint on the graph area.
MoveRoom zoomSafePixels(const ScreenMap& m) {
  return {{m.screenMaxX - m.centreX - kZoomSafePixels, kZoomSafePixels - m.centreX},
          {m.screenMaxY - m.centreY - kZoomSafePixels, kZoomSafePixels - m.centreY}};
}

double pixelXToMils(const ScreenMap& m, double px) { return px / m.pixelsPerMilX + frame::kMilsLeft; }
double pixelYToMils(const ScreenMap& m, double py) {
  return frame::kMilsTop - (py - frame::kTopPixels) / m.pixelsPerMilY;
}

// The screen's size in mils.
double screenMilsX(const ScreenMap& m) { return (m.screenMaxX + 1) / m.pixelsPerMilX; }
double screenMilsY(const ScreenMap& m) { return (m.screenMaxY + 1) / m.pixelsPerMilY; }

// The sheet plus a screen, in graph-frame mils, within the zoom-safe pixels
// and the mils limit.
MoveRoom graphFrameRoom(const Session& s) {
  const ScreenMap& m = s.map;
  const MoveRoom sheet = sheetInGraphFrame(s.doc.layout);
  MoveRoom room = sheet;
  if (m.pixelsPerMilX <= 0 || m.pixelsPerMilY <= 0) return room;
  const int screenX = static_cast<int>(screenMilsX(m));
  const int screenY = static_cast<int>(screenMilsY(m));
  room.x = {sheet.x.lo - screenX, sheet.x.hi + screenX};
  room.y = {sheet.y.lo - screenY, sheet.y.hi + screenY};
  const MoveRoom px = zoomSafePixels(m);
  // Pixel y grows downward: its low end is the high end in mils.
  const Span safeX{static_cast<int>(pixelXToMils(m, px.x.lo)) + 1, static_cast<int>(pixelXToMils(m, px.x.hi)) - 1};
  const Span safeY{static_cast<int>(pixelYToMils(m, px.y.hi)) + 1, static_cast<int>(pixelYToMils(m, px.y.lo)) - 1};
  room.x = intersect(intersect(room.x, safeX), {-kMilsLimit, kMilsLimit});
  room.y = intersect(intersect(room.y, safeY), {-kMilsLimit, kMilsLimit});
  return room;
}

}  // namespace

int stepWithin(int v, int d, Span span) {
  const int n = v + d;
  if ((d > 0 && n > span.hi) || (d < 0 && n < span.lo)) return v;
  return n;
}

MoveRoom labelRoom(const Session& s) {
  const ScreenMap& m = s.map;
  const MoveRoom mils = graphFrameRoom(s);
  // Labels stay right of and below the screen's first pixel, as they always
  // have: their positions are unsigned.
  MoveRoom room{{1, 1}, {1, 1}};
  if (m.pixelsPerMilX <= 0 || m.pixelsPerMilY <= 0) return room;
  room.x = {std::max(1, static_cast<int>((mils.x.lo - frame::kMilsLeft) * m.pixelsPerMilX) + 1),
            static_cast<int>((mils.x.hi - frame::kMilsLeft) * m.pixelsPerMilX)};
  room.y = {std::max(1, static_cast<int>((frame::kMilsTop - mils.y.hi) * m.pixelsPerMilY) + frame::kTopPixels + 1),
            static_cast<int>((frame::kMilsTop - mils.y.lo) * m.pixelsPerMilY) + frame::kTopPixels};
  return room;
}

MoveRoom copyblockRoom(const Session& s) { return graphFrameRoom(s); }

MoveRoom layoutBoxRoom(int sheetWidth, int sheetHeight, int screenWidth, int screenHeight) {
  return {intersect({-screenWidth, sheetWidth + screenWidth}, {-kMilsLimit, kMilsLimit}),
          intersect({-screenHeight, sheetHeight + screenHeight}, {-kMilsLimit, kMilsLimit})};
}

}  // namespace tl
