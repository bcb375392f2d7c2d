// The export dialog (E in the save/quit dialog): asks for a file name, with
// the replace question for an existing file, and writes the document in the
// format of the name's extension. The graph stays open and unsaved as it
// was: an export is no save.
#pragma once

namespace tl {

struct Session;

// The dialog's line on the console's second line, under the save/quit legend.
inline constexpr const char* kExportLegend = "E export (.pdf .eps .png, other names PostScript)";

// Asks until a file holds the export or the user escapes; a failure is
// reported in one line and the name is asked for again.
void exportGraph(Session& s);

}  // namespace tl
