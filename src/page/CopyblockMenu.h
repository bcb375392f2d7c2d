// The copyblock menu (F7): show/hide, move, resize and size entry.
// The copyblock is in mils of the graph frame (y up).
#pragma once
#include <cstdint>
#include <string_view>

#include "session/MoveKeys.h"

namespace tl {

struct Session;

void copyblockMenu(Session& s);
// Moves the copyblock (or, in resize mode, its lower-left corner) while
// movement keys come, starting with the one of firstScan; returns the last
// key read, which may be a plain key typed meanwhile.
MoveKey moveCopyblock(Session& s, uint8_t firstScan);
// One arrow step of moveCopyblock: the mils of one screen pixel at the zoom.
void stepCopyblock(Session& s, ArrowStep step);
// A drag in the menu with the frame shown, starting above the console: the
// copyblock follows the pointer, one arrow step per screen pixel, counted
// from where it was when the button went down.
void dragCopyblock(Session& s, MouseEvent drag);
// The resize dialog (F1 in the menu): size entry, move, autosize.
void resizeDialog(Session& s);

// Width and height in inches from a typed entry ("5", "5 4", "5  4"); a
// missing height gives currentHeight. False when a number is bad or out of
// range (0.5 to 11 inches across, 0.5 to 8.5 down).
bool parseSizeEntry(std::string_view entry, double currentHeight, double& widthIn, double& heightIn);

}  // namespace tl
