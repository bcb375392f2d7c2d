#include "view/GraphDisplay.h"
#include "shell/Session.h"
namespace tl {
void drawGraphStep(Session&) {}
void driveGraphDisplay(Session&) {}
void applyTextSize(Session&, int16_t) {}
void refreshTextSize(Session&, int16_t) {}
}  // namespace tl
