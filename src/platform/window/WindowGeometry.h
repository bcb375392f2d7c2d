// Where the screen goes in the window. Sizes in window pixels (x to the
// right, y downward); the screen of width x height pixels is shown as a
// picture of width x pictureHeight, so that modes with non-square pixels
// (640 x 200, 640 x 350, 720 x 348, 640 x 400) keep a 4:3 shape.
#pragma once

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

}  // namespace tl
