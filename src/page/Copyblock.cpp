#include "page/Copyblock.h"
#include "shell/Session.h"
namespace tl {
void drawCopyblockFrame(Session&) {}
void drawCornerMark(Session&) {}
void repaint(Session&) {}
void repaintWithFrame(Session&) {}
}  // namespace tl
