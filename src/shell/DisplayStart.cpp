#include "shell/DisplayStart.h"
#include "shell/Session.h"
namespace tl {
void startDisplay(Session&) {}
}  // namespace tl
