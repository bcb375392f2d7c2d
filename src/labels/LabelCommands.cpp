#include "labels/LabelCommands.h"
#include "shell/Session.h"
namespace tl {
void addLabel(Session&) {}
void textEntry(Session&) {}
void deleteLabel(Session&) {}
void undeleteLabel(Session&) {}
void moveLabel(Session&) {}
void rotateLabel(Session&, Label&) {}
}  // namespace tl
