// The copyblock: the graph's rectangle on the page, in mils of the graph
// frame (y up), with its display flags; its frame and corner mark, and the
// repaint of the whole picture.
#pragma once
#include <cstdint>

namespace tl {

struct Session;

struct Copyblock {
  int16_t left = 0, bottom = 0, right = 8500, top = 6250;
  int16_t width = 8500, height = 6250;
  bool copyblockHidden = true;
  bool copyblockFresh = true;
  bool resizeMode = false;
};

// The outline in the current colour and write mode, unless hidden.
void drawCopyblockFrame(Session& s);
// The L of two thick lines at the lower-left corner (whatever copyblockHidden says).
void drawCornerMark(Session& s);
// Graph, labels, selection and VG bar drawn over the present picture.
void repaint(Session& s);
// Frame erased, repaint, frame drawn again by exclusive-or.
void repaintWithFrame(Session& s);

}  // namespace tl
