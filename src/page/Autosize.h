// Autosize: the copyblock fitted around the graph and the labels.
#pragma once

namespace tl {

struct Session;

void autosizeCopyblock(Session& s);

}  // namespace tl
