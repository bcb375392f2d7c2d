// Arrow steps and the key reading of the movement loops.
#include "session/MoveKeys.h"

#include "platform/Io.h"
#include "platform/KeyCodes.h"

namespace tl {

std::optional<ArrowStep> arrowStep(uint8_t scan) {
  switch (scan) {
    case kRight: return ArrowStep{1, 0};
    case kLeft: return ArrowStep{-1, 0};
    case kDown: return ArrowStep{0, 1};
    case kUp: return ArrowStep{0, -1};
    case kCtrlRight: return ArrowStep{10, 0};
    case kCtrlLeft: return ArrowStep{-10, 0};
    case kPgDn: return ArrowStep{0, 10};
    case kPgUp: return ArrowStep{0, -10};
    default: return std::nullopt;
  }
}

bool isMoveKey(uint8_t scan) { return scan == kHome || arrowStep(scan).has_value(); }

MoveKey readMoveKey(Io& io) {
  MoveKey key;
  key.code = io.readKey();
  if (key.code == 0) {
    key.extended = true;
    key.code = io.readKey();
  }
  return key;
}

bool nextDragStep(Io& io, MouseEvent& drag) {
  const std::optional<MouseEvent> next = io.readMouse();
  if (!next || next->kind != MouseKind::Drag || next->x != drag.x || next->y != drag.y) return false;
  drag = *next;
  return true;
}

bool continuesMove(const MoveKey& key) { return key.extended && isMoveKey(key.code); }

void unreadMoveKey(Io& io, const MoveKey& key) {
  if (key.extended)
    io.unreadKey(0, key.code);
  else
    io.unreadKey(key.code);
}

namespace {

// Takes the next key if it keeps the move going; else puts it back.
bool takeMoveKey(Io& io, MoveKey& key) {
  const MoveKey next = readMoveKey(io);
  if (!continuesMove(next)) {
    unreadMoveKey(io, next);
    return false;
  }
  key = next;
  return true;
}

}  // namespace

bool nextMoveKey(Io& io, MoveKey& key) {
  if (io.keyPressed()) {
    // Movement keys read before another key still take their step.
    bool got = false;
    while (io.keyPressed() && takeMoveKey(io, key)) got = true;
    return got;
  }
  io.delay(50);
  return io.keyPressed() && takeMoveKey(io, key);
}

}  // namespace tl
