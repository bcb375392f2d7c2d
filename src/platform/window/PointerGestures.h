// The left button, the pointer and the wheel of the window turned into the
// menus' mouse events: a press and release in place is a click (a double
// click on the second of two quick ones), a press followed by motion is a
// drag whose events follow the pointer until the release, and each wheel
// turn is one event of its notches. Pure: the window front end feeds it the
// pointer's screen pixels and window pixels (no SDL here).
#pragma once
#include <optional>

#include "platform/MouseEvent.h"
#include "platform/window/WindowGeometry.h"

namespace tl {

class PointerGestures {
 public:
  // The pointer must move this many window pixels (across or down) with the
  // button held before a press becomes a drag, so a click made with a shaky
  // hand stays a click.
  static constexpr int kDragThreshold = 3;

  // The left button went down; at is nothing when the pointer is outside the
  // picture (the press is then ignored, with everything up to its release).
  void press(std::optional<ScreenPoint> at, int wx, int wy);
  // The pointer moved (its place held to the picture). While a drag goes on:
  // the drag event to the new place, a drag still going.
  std::optional<MouseEvent> motion(ScreenPoint at, int wx, int wy);
  // The left button came up; clicks counts quick presses in a row (2 for the
  // second of a double click). A click, a double click or a drag's end.
  std::optional<MouseEvent> release(ScreenPoint at, int clicks);
  // The window lost the pointer with the button held: a drag ends where it
  // is, a pending click is dropped.
  std::optional<MouseEvent> cancel();
  // Wheel notches at a point of the picture.
  static MouseEvent wheel(ScreenPoint at, int notches);

  bool buttonHeld() const { return held_; }

 private:
  MouseEvent dragTo(ScreenPoint at, bool going) const;
  bool held_ = false;
  bool dragging_ = false;
  ScreenPoint pressAt_;
  ScreenPoint lastAt_;
  int pressWx_ = 0, pressWy_ = 0;
};

}  // namespace tl
