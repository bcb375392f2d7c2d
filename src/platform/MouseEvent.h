// A mouse event as the menus see it: positions in screen pixels of the mode
// (640 x 480 for VGA), whatever the window's scale. The window's front end
// turns button presses, motion and releases into these; key scripts give
// them directly (click, dblclick, drag, wheel).
#pragma once
#include <string>

namespace tl {

enum class MouseKind { Click, DoubleClick, Drag, Wheel };

struct MouseEvent {
  MouseKind kind = MouseKind::Click;
  int x = 0, y = 0;    // the pointer; for a drag, where the left button went down
  int x2 = 0, y2 = 0;  // a drag: where the pointer is (released: where it ended)
  int notches = 0;     // the wheel: > 0 up (away from the user), < 0 down
  // A drag still going (the button held): more drag events follow, the last
  // one with this false. Only a window gives these; they are not traced.
  bool dragging = false;

  bool operator==(const MouseEvent&) const = default;
};

// The event as the trace names it, after the word "mouse": "click X Y",
// "dblclick X Y", "drag X1 Y1 X2 Y2", "wheel X Y N".
std::string mouseName(const MouseEvent& e);

}  // namespace tl
