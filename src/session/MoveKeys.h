// The movement keys of the menus: the one table of the steps the arrow keys
// ask for, and the reading of keys in the movement loops (labels, the
// copyblock, the layout's graph box, the viewpoint box). Steps are counted
// across and down the screen (x right, y down); each loop turns them into
// its own units and its own direction of y.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/MouseEvent.h"

namespace tl {

class Io;

// One arrow for one step, Ctrl-Left, Ctrl-Right, PgUp and PgDn for ten.
struct ArrowStep {
  int dx = 0;
  int dy = 0;
};

// The step of an extended key's scan code; nothing for other keys.
std::optional<ArrowStep> arrowStep(uint8_t scan);
// The keys that start a movement loop: the arrow-step keys and Home (which
// each loop gives a meaning of its own).
bool isMoveKey(uint8_t scan);

// A key as the movement loops see it: an extended key by its scan code, a
// plain key by its byte.
struct MoveKey {
  bool extended = false;
  uint8_t code = 0;
};

// One key (with its scan code when extended).
MoveKey readMoveKey(Io& io);
// A key that keeps a movement loop going: an extended key that isMoveKey().
bool continuesMove(const MoveKey& key);
// Puts a key back for the next read (see Io::unreadKey).
void unreadMoveKey(Io& io, const MoveKey& key);
// After one movement step: the key to apply next, if any. Movement keys that
// piled up meanwhile are read and only the last one is kept (a held key does
// not run on after release); with none waiting, one more key may arrive
// within 50 ms. Any other key ends the move and is put back, so it is carried
// out as if typed after the move.
bool nextMoveKey(Io& io, MoveKey& key);

// A displacement as the arrow keys would make it: |dx| steps of one across
// (right for dx > 0, left below 0), then |dy| steps of one down or up. The
// drags of the menus move by these, so the keys' bounds hold for them too.
template <class Step>
void forEachUnitStep(int dx, int dy, Step&& step) {
  for (int i = std::abs(dx); i > 0; --i) step(ArrowStep{dx > 0 ? 1 : -1, 0});
  for (int i = std::abs(dy); i > 0; --i) step(ArrowStep{0, dy > 0 ? 1 : -1});
}

// While a drag goes on (the button held in the window): waits for the
// pointer's next place. True with drag updated, the last time with dragging
// false; false when a key comes first (left waiting) or another mouse event
// (passed over): the drag then ends where it is.
bool nextDragStep(Io& io, MouseEvent& drag);

}  // namespace tl
