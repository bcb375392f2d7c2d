// The copyblock menu (F7): show/hide, move, resize, size entry and autosize.
#pragma once

namespace tl {

struct Session;

void copyblockMenu(Session& s);
void moveCopyblock(Session& s);
void resizeDialog(Session& s);
void autosizeCopyblock(Session& s);

}  // namespace tl
