// The extras menu (F6): expand, contract, rotate the selected label, VG format.
// Zoom state lives in the ScreenMap: viewX/viewY in unzoomed screen pixels,
// centreX/centreY the offsets that put the viewpoint at the screen's middle.
#pragma once
#include <cstdint>

namespace tl {

struct Session;
class Io;

// Expand stops here: at 16 the zoomed screen coordinates of anything on the
// page, and 20-point text sizes, still fit in 16 bits.
constexpr int16_t kMaxZoom = 16;

void extrasMenu(Session& s);
bool chooseViewpoint(Session& s);
void drawViewBox(Session& s, int dx, int dy);

// A key as the movement loops see it: an extended key by its scan code, a
// plain key by its byte.
struct MoveKey {
  bool extended = false;
  uint8_t code = 0;
};

// One key (with its scan code when extended).
MoveKey readMoveKey(Io& io);
// After one movement step: the key to apply next, if any. Keys that piled up
// meanwhile are read and only the last one is kept (a held key does not run
// on after release); with none waiting, one more key may arrive within 50 ms.
bool nextMoveKey(Io& io, MoveKey& key);

}  // namespace tl
