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

}  // namespace tl
