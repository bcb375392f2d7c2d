// Label commands of the editor: add, the text entry, delete, undelete, move
// and rotate.
#pragma once
#include <cstdint>

namespace tl {

struct Session;
struct Label;

void addLabel(Session& s);
void textEntry(Session& s);
void deleteLabel(Session& s);
void undeleteLabel(Session& s);
// Moves the selected label by the movement key firstScan (a scan code) and
// by the keys that follow at once (a held key).
void moveLabel(Session& s, uint8_t firstScan);
// The same with the key in state.lastKey, for callers not yet switched over.
void moveLabel(Session& s);
void rotateLabel(Session& s, Label& label);
// Moves a label's position as |dx| Right (dx < 0: Left) and |dy| Down
// (dy < 0: Up) keys would, one step at a time within the same bounds.
void stepLabel(const Session& s, Label& label, int dx, int dy);

}  // namespace tl
