// The graph section of a LIPS graph, translated from its body.
#pragma once

namespace tl {

struct Session;
class OutputFile;

// The LIPS body from scanPos, as calls of the prolog's procedures.
void translateLipsBody(Session& s, OutputFile& out);

}  // namespace tl
