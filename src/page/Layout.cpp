#include "page/Layout.h"
#include "shell/Session.h"
namespace tl {
void layoutScreen(Session&) {}
}  // namespace tl
