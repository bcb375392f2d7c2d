// The room things may be moved in: the sheet plus one screen on every side,
// and never so far that a 16-bit position (page mils, unzoomed or zoomed
// screen pixels) would wrap. Every way of moving a label, the copyblock or
// the layout screen's graph box (keys now, the mouse as well) steps through
// these, so each stops at the same edge.
//
// Units: labels in unzoomed pixels (y down), the copyblock in page mils of
// the graph frame (y up), the layout box in mils from the sheet's lower-left
// corner (y up).
#pragma once

namespace tl {

struct Session;

// An inclusive range of one coordinate.
struct Span {
  int lo = 0;
  int hi = 0;
};
struct MoveRoom {
  Span x, y;
};

// v moved by d, unless the step would leave the span on the side it moves
// to: then v stays. A value already outside (a label read from a file, say)
// may move back in but never further out.
int stepWithin(int v, int d, Span span);

// A label's reference point.
MoveRoom labelRoom(const Session& s);
// Any corner of the copyblock.
MoveRoom copyblockRoom(const Session& s);
// Any corner of the graph box on the layout screen, for a sheet of the given
// size and a screen that shows the given mils across and down.
MoveRoom layoutBoxRoom(int sheetWidth, int sheetHeight, int screenWidth, int screenHeight);

}  // namespace tl
