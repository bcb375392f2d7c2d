#include "labels/Attributes.h"
#include "shell/Session.h"
namespace tl {
void attributeMenu(Session& s) { s.state.lastKey = 0; }
}  // namespace tl
