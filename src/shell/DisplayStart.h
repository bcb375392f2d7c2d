// The display start-up: drivers and font registered, the adapter detected and
// checked, the graphics mode started and the three-line console window carved
// out of the bottom of the screen. Does its work only the first time.
#pragma once

namespace tl {

struct Session;

// Throws ProgramExit{1} (after writing its message) when the display cannot be used.
void startDisplay(Session& s);

}  // namespace tl
