// The movement keys of the menus: the one table of the steps the arrow keys
// ask for, and the reading of keys in the movement loops (labels, the
// copyblock, the layout's graph box, the viewpoint box). Steps are counted
// across and down the screen (x right, y down); each loop turns them into
// its own units and its own direction of y.
#pragma once
#include <cstdint>
#include <optional>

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

}  // namespace tl
