// Opening a graph file at the start of a cycle: the name (from the command
// line in the first cycle, else asked for), the file read whole, the document
// read from it, and what the user is told about it on the console.
#pragma once
#include <string_view>

#include "graphin/DocumentReader.h"

namespace tl {

struct Session;

// Asks for (or takes) the name, reads the file into the session's document
// and says what kind of file it is. A name that cannot be opened is asked
// for again; a file that cannot be used leaves no graph and no name.
void openGraph(Session& s);
// When the bytes of the file named in the session, turned away by the
// document reader as `found`, are a figure file: takes it as the session's
// graph (or refuses it: no graph and no name), says which on the load line
// and returns true. Other bytes: false, nothing changed.
bool openFigure(Session& s, std::string_view bytes, GraphFound found);
// After the per-graph reset: for a file that may carry labels (PostScript or
// MARKSMITH), says the labels are being looked for; the labels read stand
// unselected and new labels are 20 points again.
void announceLabels(Session& s);

}  // namespace tl
