// Reading labels back from a file this program wrote, or from a LIPS graph
// modified by MARKSMITH.
#pragma once

namespace tl {

struct Session;

void readBackLabels(Session& s);

}  // namespace tl
