// Label commands of the editor: add, the text entry, delete, undelete, move
// and rotate.
#pragma once

namespace tl {

struct Session;
struct Label;

void addLabel(Session& s);
void textEntry(Session& s);
void deleteLabel(Session& s);
void undeleteLabel(Session& s);
void moveLabel(Session& s);
void rotateLabel(Session& s, Label& label);

}  // namespace tl
