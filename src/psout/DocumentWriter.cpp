// The document writer: the whole output in order, with the graph section
// either translated from a LIPS body (LIPS units, 300 to the inch, y down,
// into page mils relative to the output's origin) or copied byte for byte
// from a PostScript body. Font slots are worked out into a table of this
// write; nothing of the document changes.
#include "psout/DocumentWriter.h"

#include <algorithm>
#include <string_view>

#include "document/Document.h"
#include "platform/OutputFile.h"
#include "psout/FontSlots.h"
#include "psout/Latin1Fonts.h"
#include "psout/LipsTranslation.h"
#include "psout/Skeleton.h"
#include "session/ProgramState.h"

namespace tl {

namespace {

// The body between the source's markers, from graphStart up to graphEnd - 1:
// every byte up to the line of its "%EndGraph" marker, or of the whole
// body when it has none. The marker written behind it starts its own line.
void copyPostScriptBody(const GraphBuffer& g, OutputFile& out) {
  const long from = std::max<long>(g.graphStart(), 1);
  const long to = std::min<long>(static_cast<long>(g.graphEnd()) - 1, g.dataLength());
  if (from > to) return;
  out.write(g.data() + from, static_cast<size_t>(to - from + 1));
  const uint8_t last = g.at(to);
  if (last != '\r' && last != '\n') out.write("\r\n");
}

// A figure: its comment line, the inclusion wrapper and its bytes as read.
void writeFigure(const Document& doc, OutputFile& out) {
  const std::string_view bytes = doc.graph.dataView();
  out.writeLine(figureComment(doc.figure, bytes.size()));
  out.write(figureBegin(doc.figure));
  out.write(bytes);
  out.write(figureEnd(bytes));
}

void writeGraphSection(const Document& doc, OutputFile& out) {
  const GraphBuffer& g = doc.graph;
  out.writeLine("%StartGraph");
  if (g.lastPos() != 0) {
    if (g.kind() == GraphKind::OriginalLips || g.kind() == GraphKind::MarksmithLips) {
      out.writeLine("font0 sf");
      if (g.dataLength() != 0) translateLipsBody(doc, out);
      out.writeLine("stroke");
    } else if (g.kind() == GraphKind::PostScript) {
      copyPostScriptBody(g, out);
    } else if (g.kind() == GraphKind::Figure) {
      writeFigure(doc, out);
    }
  }
  out.writeLine("%EndGraph");
}

}  // namespace

WriteResult writeDocument(const Document& doc, OutputFile& out) {
  const FontSlotTable slots = assignFontSlots(doc.labels);

  writeHeaderAndProlog(doc.layout, out);
  writeLatin1Fonts(doc.labels, out);
  writeFontDefinitions(doc.fontLine, slots, out);
  out.writeLine("%%EndProlog");
  writeSetup(out);
  writeGraphSection(doc, out);
  out.writeLine("%StartLabels");
  // The bar is part of the document for as long as the VG format is on: a
  // second write (after a failed one) carries it as well.
  if (doc.vgFormat) out.writeLine("dobar");
  writeLabels(doc.labels, doc.frame, slots, out);
  out.writeLine("%EndLabels");
  // The per-graph reset sets the trailer; an unset one still ends the job.
  out.writeLine(doc.trailerText.empty() ? std::string_view(kTrailerText) : std::string_view(doc.trailerText));

  if (!out.ok()) return {false, "a write to the output failed"};
  return {};
}

}  // namespace tl
