// The document writer: the whole output in order into state.outputFile.
#pragma once

namespace tl {

struct Session;
class OutputFile;

// Writes into s.state.outputFile; sets writeOk.
void writeOutput(Session& s);
void translateLipsBody(Session& s, OutputFile& out);

}  // namespace tl
