#include "shell/ProgramDriver.h"
#include "shell/Session.h"
namespace tl {
int runProgram(Session&) { return 0; }
void startUp(Session&) {}
void runCycle(Session&) {}
void perGraphReset(Session&) {}
}  // namespace tl
