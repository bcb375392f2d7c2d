#include "shell/CommandLoop.h"
#include "shell/Session.h"
namespace tl {
void commandLoop(Session& s) { s.state.quitProgram = true; }
void showLegend(Session&) {}
void editCommand(Session&) {}
void saveQuitDialog(Session&) {}
}  // namespace tl
