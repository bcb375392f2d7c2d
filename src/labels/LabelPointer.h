// The mouse on the labels of the main legend: which label lies under the
// pointer, a click that selects it, and a drag that moves it. Positions are
// screen pixels (y down); labels move in unzoomed pixels.
#pragma once

#include "platform/MouseEvent.h"

namespace tl {

struct Session;
struct Label;

// The label whose box (the selection box's rectangle) holds the screen
// point; of several, the one drawn last. Null when there is none, or when
// the point is outside the graph area. The kernel's text style is left as
// it was.
Label* labelAt(Session& s, int x, int y);

// A click: the label under the pointer becomes the selected one; a click
// elsewhere changes nothing.
void clickLabel(Session& s, int x, int y);

// A drag that starts on a label: the label is selected and moves by the
// pointer's displacement divided by the zoom, as that many cursor keys
// would move it. While the button is held only its outline box is shown;
// the label is drawn at its new place when the drag ends. A drag that
// starts elsewhere changes nothing.
void dragLabel(Session& s, MouseEvent drag);

}  // namespace tl
