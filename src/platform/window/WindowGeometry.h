// Where the screen goes in the window. Sizes in window pixels (x to the
// right, y downward); the screen of width x height pixels is shown as a
// picture of width x pictureHeight, so that modes with non-square pixels
// (640 x 200, 640 x 350, 720 x 348, 640 x 400) keep a 4:3 shape.
#pragma once
#include <optional>

namespace tl {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture's height in screen-width units: height for square-pixel modes,
// three quarters of the width otherwise.
int pictureHeight(int width, int height);

// The largest whole scale at which a picture of w x h fits in the usable
// desktop area, at least 1. A title bar's height is kept free above it.
int defaultScale(int pictureWidth, int pictureHeight, int desktopWidth, int desktopHeight);

// The picture placed in a window drawing area of outW x outH: the largest
// whole multiple of the picture that fits, centred; when even one time does
// not fit, the largest 4:3 rectangle that does.
WindowRect pictureRect(int pictureWidth, int pictureHeight, int outW, int outH);

// How pointer positions reach the screen: the window's size as the pointer
// reports it (windowW x windowH), its drawing area's size in pixels (outW x
// outH, larger on a high-density display), the picture placed in that area
// and the screen it shows (screenW x screenH, the mode's own pixels).
struct PointerMap {
  int windowW = 0, windowH = 0;
  int outW = 0, outH = 0;
  WindowRect picture;
  int screenW = 0, screenH = 0;
};

struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The screen pixel under the pointer at (wx, wy); nothing when the pointer
// is outside the picture (on the black border of a resized window).
std::optional<ScreenPoint> screenPointAt(const PointerMap& m, int wx, int wy);
// The same, held to the picture's edge (a drag that leaves the picture).
ScreenPoint clampedScreenPointAt(const PointerMap& m, int wx, int wy);

}  // namespace tl
