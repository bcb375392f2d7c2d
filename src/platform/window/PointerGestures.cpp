// Clicks, double clicks, drags and wheel turns from the window's pointer.
#include "platform/window/PointerGestures.h"

#include <cstdlib>

namespace tl {

void PointerGestures::press(std::optional<ScreenPoint> at, int wx, int wy) {
  // A press outside the picture leaves held_ false, so motion, release and cancel give nothing
  // until the next press.
  held_ = at.has_value();
  dragging_ = false;
  if (!at) return;
  pressAt_ = lastAt_ = *at;
  pressWx_ = wx;
  pressWy_ = wy;
}

MouseEvent PointerGestures::dragTo(ScreenPoint at, bool going) const {
  MouseEvent e{MouseKind::Drag, pressAt_.x, pressAt_.y, at.x, at.y};
  e.dragging = going;
  return e;
}

std::optional<MouseEvent> PointerGestures::motion(ScreenPoint at, int wx, int wy) {
  if (!held_) return std::nullopt;
  if (!dragging_) {
    // Measured in window pixels from the press: pressed at (100, 50), a move to (102, 52) stays a
    // click, and one to (103, 50) starts the drag.
    if (std::abs(wx - pressWx_) < kDragThreshold && std::abs(wy - pressWy_) < kDragThreshold) return std::nullopt;
    dragging_ = true;
  } else if (at == lastAt_) {
    return std::nullopt;  // still on the same screen pixel
  }
  // The first drag event goes out even on the press's own screen pixel; later ones go out only
  // when the pixel changes.
  lastAt_ = at;
  return dragTo(at, true);
}

std::optional<MouseEvent> PointerGestures::release(ScreenPoint at, int clicks) {
  if (!held_) return std::nullopt;
  held_ = false;
  if (dragging_) {
    dragging_ = false;
    return dragTo(at, false);
  }
  // Odd counts are clicks and even ones double clicks: 2 and 4 give double clicks, 3 gives a
  // click.
  const MouseKind kind = clicks >= 2 && clicks % 2 == 0 ? MouseKind::DoubleClick : MouseKind::Click;
  return MouseEvent{kind, pressAt_.x, pressAt_.y};
}

std::optional<MouseEvent> PointerGestures::cancel() {
  if (!held_) return std::nullopt;
  held_ = false;
  if (!dragging_) return std::nullopt;
  dragging_ = false;
  return dragTo(lastAt_, false);
}

MouseEvent PointerGestures::wheel(ScreenPoint at, int notches) {
  MouseEvent e{MouseKind::Wheel, at.x, at.y};
  e.notches = notches;
  return e;
}

}  // namespace tl
