#include "page/CopyblockMenu.h"
#include "shell/Session.h"
namespace tl {
void copyblockMenu(Session& s) { s.state.lastKey = 0; }
void moveCopyblock(Session&) {}
void resizeDialog(Session&) {}
void autosizeCopyblock(Session&) {}
}  // namespace tl
