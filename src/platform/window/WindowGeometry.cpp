// The window's picture size and placement; pure arithmetic, no SDL.
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace tl {
namespace {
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

}  // namespace tl
