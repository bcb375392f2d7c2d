#include "graphin/Loader.h"
#include "shell/Session.h"
namespace tl {
void loadGraph(Session&) {}
}  // namespace tl
