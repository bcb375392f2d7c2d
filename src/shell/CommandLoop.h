// The editor's command loop for one graph: the legend, the dispatch of keys,
// Edit (F4) and the save/quit dialog (F10).
#pragma once

namespace tl {

struct Session;

// What a command leaves for the next turn of the loop: the legend to be
// written again, or the console kept as the command left it.
enum class AfterCommand { ShowLegend, KeepConsole };

void commandLoop(Session& s);
void showLegend(Session& s);
AfterCommand editCommand(Session& s);
AfterCommand saveQuitDialog(Session& s);

}  // namespace tl
