// The display start-up: drivers and font registered, the adapter detected and
// checked, the graphics mode started and the three-line console window carved
// out of the bottom of the screen. Does its work only the first time.
#pragma once
#include <optional>

#include "document/PixelFrame.h"
#include "platform/Adapter.h"

namespace tl {

struct Session;

// The pixel frame a document's labels are measured in on the adapter's
// screen (the graph area the screen map gives it); nothing for an adapter
// the program cannot use.
std::optional<PixelFrame> adapterPixelFrame(Adapter adapter);

// Throws ProgramExit{1} (after writing its message) when the display cannot be used.
void startDisplay(Session& s);

}  // namespace tl
