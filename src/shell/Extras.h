// The extras menu (F6): expand, contract, rotate the selected label, VG format;
// and the mouse wheel's zoom, by the same steps.
// Zoom state lives in the ScreenMap: viewX/viewY in unzoomed screen pixels,
// centreX/centreY the offsets that put the viewpoint at the screen's middle.
#pragma once
#include <cstdint>

namespace tl {

struct Session;
struct ScreenMap;

// Expand stops here: at 16 the zoomed screen coordinates of anything on the
// page, and 20-point text sizes, still fit in 16 bits.
constexpr int16_t kMaxZoom = 16;

void extrasMenu(Session& s);
bool chooseViewpoint(Session& s);
void drawViewBox(Session& s, int dx, int dy);

// One zoom step of expand (twice the zoom, refused at kMaxZoom: false) and
// of contract (half the zoom; at zoom 1, back to the whole page with the
// viewpoint in the screen's middle), on the map alone.
bool zoomIn(ScreenMap& m);
void zoomOut(ScreenMap& m, int maxX, int maxY);
// The wheel at screen point (x, y) of the graph area: notches > 0 zoom in,
// < 0 out, one step each, keeping the page point under the pointer where it
// is (to half an unzoomed pixel), then the picture is drawn again. A step
// past kMaxZoom beeps; a step out at zoom 1 shows the whole page as
// contract does. Points outside the graph area change nothing.
void wheelZoom(Session& s, int notches, int x, int y);

}  // namespace tl
