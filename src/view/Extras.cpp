/*
 * The extras menu only clears the last key; the viewpoint choice always returns false and the view
 * box draws nothing.
 */
#include "view/Extras.h"
#include "shell/Session.h"
namespace tl {
void extrasMenu(Session& s) { s.state.lastKey = 0; }
bool chooseViewpoint(Session&) { return false; }
void drawViewBox(Session&, int, int) {}
}  // namespace tl
