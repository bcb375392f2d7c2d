// The graph section of a LIPS graph, translated from its body.
#pragma once

namespace tl {

struct Document;
class OutputFile;

// The LIPS body from its start, as calls of the prolog's procedures. Reads
// with a cursor of its own: the document does not change.
void translateLipsBody(const Document& doc, OutputFile& out);

}  // namespace tl
