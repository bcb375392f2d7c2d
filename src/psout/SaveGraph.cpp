#include "psout/SaveGraph.h"
#include "shell/Session.h"
namespace tl {
uint8_t chooseOutputFile(Session&, const std::string&) { return 27; }
void closeOutput(Session&) {}
void saveGraph(Session&) {}
void autosave(Session&) {}
}  // namespace tl
