// The window's picture size and placement; pure arithmetic, no SDL.
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace tl {
namespace {
// Floor of a / b for b > 0.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The pointer's place in screen pixels, unbounded: window point to drawing
// area pixel, then to the picture's pixel scaled down to the screen's.
ScreenPoint unboundedPoint(const PointerMap& m, int wx, int wy) {
  const long long ox = m.windowW > 0 ? floorDiv(static_cast<long long>(wx) * m.outW, m.windowW) : wx;
  const long long oy = m.windowH > 0 ? floorDiv(static_cast<long long>(wy) * m.outH, m.windowH) : wy;
  ScreenPoint p;
  p.x = static_cast<int>(floorDiv((ox - m.picture.x) * m.screenW, m.picture.w));
  p.y = static_cast<int>(floorDiv((oy - m.picture.y) * m.screenH, m.picture.h));
  return p;
}

bool mapUsable(const PointerMap& m) { return m.picture.w > 0 && m.picture.h > 0 && m.screenW > 0 && m.screenH > 0; }

// Room left for the window manager's title bar and borders.
constexpr int kDecorationHeight = 64;
constexpr int kDecorationWidth = 16;
}  // namespace

int pictureHeight(int width, int height) {
  // A square-pixel screen already has the 4:3 shape (640 x 480).
  if (height * 4 == width * 3) return height;
  return width * 3 / 4;
}

int defaultScale(int pictureWidth, int pictureHeight, int desktopWidth, int desktopHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
  const int byWidth = (desktopWidth - kDecorationWidth) / pictureWidth;
  const int byHeight = (desktopHeight - kDecorationHeight) / pictureHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

WindowRect pictureRect(int pictureWidth, int pictureHeight, int outW, int outH) {
  WindowRect r;
  if (pictureWidth <= 0 || pictureHeight <= 0 || outW <= 0 || outH <= 0) return r;
  const int k = std::min(outW / pictureWidth, outH / pictureHeight);
  if (k >= 1) {
    r.w = pictureWidth * k;
    r.h = pictureHeight * k;
  } else if (static_cast<long long>(outW) * pictureHeight <= static_cast<long long>(outH) * pictureWidth) {
    r.w = outW;
    r.h = static_cast<int>(static_cast<long long>(outW) * pictureHeight / pictureWidth);
  } else {
    r.h = outH;
    r.w = static_cast<int>(static_cast<long long>(outH) * pictureWidth / pictureHeight);
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

std::optional<ScreenPoint> screenPointAt(const PointerMap& m, int wx, int wy) {
  if (!mapUsable(m)) return std::nullopt;
  const ScreenPoint p = unboundedPoint(m, wx, wy);
  if (p.x < 0 || p.y < 0 || p.x >= m.screenW || p.y >= m.screenH) return std::nullopt;
  return p;
}

ScreenPoint clampedScreenPointAt(const PointerMap& m, int wx, int wy) {
  if (!mapUsable(m)) return {};
  const ScreenPoint p = unboundedPoint(m, wx, wy);
  return ScreenPoint{std::clamp(p.x, 0, m.screenW - 1), std::clamp(p.y, 0, m.screenH - 1)};
}

}  // namespace tl
