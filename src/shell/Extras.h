// The extras menu (F6): expand, contract, rotate the selected label, VG format.
// Zoom state lives in the ScreenMap: viewX/viewY in unzoomed screen pixels,
// centreX/centreY the offsets that put the viewpoint at the screen's middle.
#pragma once
#include <cstdint>

namespace tl {

struct Session;

// Expand stops here: at 16 the zoomed screen coordinates of anything on the
// page, and 20-point text sizes, still fit in 16 bits.
constexpr int16_t kMaxZoom = 16;

void extrasMenu(Session& s);
bool chooseViewpoint(Session& s);
void drawViewBox(Session& s, int dx, int dy);

}  // namespace tl
