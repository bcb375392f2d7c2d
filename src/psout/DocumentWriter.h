// The document writer: the whole output in order into state.outputFile
// (header and prolog, fonts, setup, graph, labels, trailer; CR LF lines).
#pragma once

namespace tl {

struct Session;
class OutputFile;

// Writes into s.state.outputFile; sets writeOk (nothing at all for an empty
// outputName).
void writeOutput(Session& s);
// "couldn't finish writing file NAME" over the current console line, with the
// chirp and a one-second pause.
void reportWriteFailure(Session& s);

}  // namespace tl
