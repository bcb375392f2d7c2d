// The copyblock's frame and corner mark on the screen (the rectangle itself
// is the document's, in page mils), and the repaint of the whole picture.
#pragma once
#include <cstdint>

#include "document/Copyblock.h"

namespace tl {

struct Session;

// The outline in the current colour and write mode, unless hidden.
void drawCopyblockFrame(Session& s);
// The L of two thick lines at the lower-left corner (whatever copyblockHidden says).
void drawCornerMark(Session& s);
// Graph, labels, selection and VG bar drawn over the present picture.
void repaint(Session& s);
// Frame erased, repaint, frame drawn again by exclusive-or.
void repaintWithFrame(Session& s);

}  // namespace tl
