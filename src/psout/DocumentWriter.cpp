// The document writer: the whole output in order into state.outputFile, with
// the graph section either translated from a LIPS body (LIPS units, 300 to
// the inch, y down, into page mils relative to the output's origin) or
// copied byte for byte from a PostScript body.
#include "psout/DocumentWriter.h"

#include <string>
#include <string_view>

#include "graphin/Scanner.h"
#include "psout/FontSlots.h"
#include "psout/LipsTranslation.h"
#include "psout/Skeleton.h"
#include "shell/ConsolePrims.h"
#include "document/Num16.h"
#include "shell/Session.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

void copyPostScriptBody(Session& s, OutputFile& out) {
  const GraphBuffer& g = s.doc.graph;
  long from = g.graphStart;
  long to = static_cast<long>(g.graphEnd) - 1;
  if (from < 1) from = 1;
  long last = static_cast<long>(g.bytes.size()) - 1;
  if (to > last) to = last;
  if (from > to) return;
  out.write(g.bytes.data() + from, static_cast<size_t>(to - from + 1));
}

}  // namespace

void writeOutput(Session& s) {
  ProgramState& st = s.state;
  if (st.outputName.empty() || !st.outputFile) return;
  OutputFile& out = *st.outputFile;
  s.con.newline();
  s.con.write("writing output file " + st.outputName);

  writeHeaderAndProlog(s, out);
  writeFontDefinitions(s, out);
  out.writeLine("%%EndProlog");
  writeSetup(s, out);

  GraphBuffer& g = s.doc.graph;
  g.endOfData = false;
  g.scanPos = g.bodyStart;
  out.writeLine("%StartGraph");
  if (g.bufferSize != 0) {
    if (g.kind == GraphKind::OriginalLips || g.kind == GraphKind::MarksmithLips) {
      out.writeLine("font0 sf");
      if (g.dataLength != 0) translateLipsBody(s.doc, out);
      out.writeLine("stroke");
    } else if (g.kind == GraphKind::PostScript) {
      copyPostScriptBody(s, out);
    }
  }
  out.writeLine("%EndGraph");
  out.writeLine("%StartLabels");
  if (s.doc.vgFormat) {
    out.writeLine("dobar");
    s.doc.vgFormat = false;
  }
  writeLabels(s, out);
  out.writeLine("%EndLabels");
  // The per-graph reset sets the trailer; an unset one still ends the job.
  out.writeLine(s.doc.trailerText.empty() ? std::string_view(kTrailerText) : std::string_view(s.doc.trailerText));

  if (!out.ok()) {
    reportWriteFailure(s);
    st.writeOk = false;
  } else {
    st.writeOk = true;
  }
}

void reportWriteFailure(Session& s) {
  beep(s);
  s.con.gotoXY(1, s.con.whereY());
  s.con.write("couldn't finish writing file " + s.state.outputName);
  s.con.newline();
  s.con.clrEol();
  s.io.delay(1000);
}

}  // namespace tl
