// The editor's command loop for one graph: the legend, the dispatch of keys,
// Edit (F4) and the save/quit dialog (F10).
#pragma once

namespace tl {

struct Session;

void commandLoop(Session& s);
void showLegend(Session& s);
void editCommand(Session& s);
void saveQuitDialog(Session& s);

}  // namespace tl
