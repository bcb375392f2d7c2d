// The editor's hold on the labels: the selected label, its working copy
// (scratchLabel) and the new-label defaults. Positions are unzoomed screen
// pixels, sizes points.
#pragma once

#include "document/Label.h"

namespace tl {

struct Session;
struct Editor;

// New-label defaults (text, direction, charSize, pointSize, fontStyle, background).
void initLabel(const Session& s, Label& label);
// Working copy into the selected label (not its link) / selected label into the copy.
void commitScratch(Editor& ed);
void reloadScratch(Editor& ed);
// The document's labels released, and nothing in the editor left pointing at them.
void releaseLabels(Session& s);

}  // namespace tl
