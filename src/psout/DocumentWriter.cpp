// The document writer: the whole output in order into state.outputFile, with
// the graph section either translated from a LIPS body (LIPS units, 300 to
// the inch, y down, into page mils relative to the output's origin) or
// copied byte for byte from a PostScript body.
#include "psout/DocumentWriter.h"

#include <string>

#include "graphin/Scanner.h"
#include "psout/FontSlots.h"
#include "psout/Skeleton.h"
#include "shell/ConsolePrims.h"
#include "shell/Num16.h"
#include "shell/Session.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

// A LIPS number: optional sign and decimal digits, keeping the low 16 bits;
// anything else reads as 0.
int16_t lipsNumber(const std::string& tok) {
  size_t i = 0;
  bool negative = false;
  if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) negative = tok[i++] == '-';
  if (i == tok.size()) return 0;
  uint16_t v = 0;
  for (; i < tok.size(); ++i) {
    if (tok[i] < '0' || tok[i] > '9') return 0;
    v = wrapU16(v * 10 + (tok[i] - '0'));
  }
  return wrap16(negative ? -static_cast<long long>(v) : v);
}

// Reads the next token as an argument; false when the data ended first (a
// command cut off by the end of the data writes nothing).
bool readArgument(GraphBuffer& g, std::string& tok) {
  nextToken(g, tok);
  return !g.endOfData;
}

void writePoint(Session& s, OutputFile& out, const std::string& xs, const std::string& ys, std::string_view op) {
  int16_t x = lipsNumber(xs);
  int16_t y = lipsNumber(ys);
  lipsToMils(s.map, x, y);
  out.writeLine(std::to_string(x) + " " + std::to_string(y) + op.data());
}

void copyPostScriptBody(Session& s, OutputFile& out) {
  const GraphBuffer& g = s.graph;
  long from = g.graphStart;
  long to = static_cast<long>(g.graphEnd) - 1;
  if (from < 1) from = 1;
  long last = static_cast<long>(g.bytes.size()) - 1;
  if (to > last) to = last;
  if (from > to) return;
  out.write(g.bytes.data() + from, static_cast<size_t>(to - from + 1));
}

}  // namespace

void translateLipsBody(Session& s, OutputFile& out) {
  GraphBuffer& g = s.graph;
  std::string tok, x, y, arg, text;
  // A MARKSMITH body may open with the "PAGE" that separates its labels from
  // the graph; that one does not end the translation, so the printout shows
  // what the screen shows.
  bool first = true;
  do {
    nextToken(g, tok);
    if (g.endOfData) break;
    bool opening = first;
    first = false;
    if (tok == "EXIT" || (tok == "PAGE" && !(opening && g.kind == GraphKind::MarksmithLips))) {
      g.endOfData = true;
    } else if (tok == "MAP" || tok == "DAP") {
      bool move = tok == "MAP";
      if (readArgument(g, x) && readArgument(g, y)) writePoint(s, out, x, y, move ? " m" : " l");
    } else if (tok == "SPD") {
      if (readArgument(g, arg)) {
        out.writeLine("cpt st m");
        uint16_t w = static_cast<uint16_t>(wrapU16(10 * static_cast<long long>(wrapU16(lipsNumber(arg)))) / 3);
        out.writeLine(std::to_string(w) + " setlinewidth");
      }
    } else if (tok == "FONT") {
      if (readArgument(g, arg) && arg == "3") out.writeLine("font0 sf");
    } else if (tok == "TEXT") {
      text.clear();
      readTextArgument(g, text);
      if (text.size() > kMaxToken) text.resize(kMaxToken);
      out.writeLine("cpt st m");
      out.write("(");
      writeEscapedText(out, text);
      out.writeLine(") show");
    }
  } while (!g.endOfData);
}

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

  GraphBuffer& g = s.graph;
  g.endOfData = false;
  g.scanPos = g.bodyStart;
  out.writeLine("%StartGraph");
  if (g.bufferSize != 0) {
    if (g.kind == GraphKind::OriginalLips || g.kind == GraphKind::MarksmithLips) {
      out.writeLine("font0 sf");
      if (g.dataLength != 0) translateLipsBody(s, out);
      g.graphEnd = g.scanPos;
      out.writeLine("stroke");
    } else if (g.kind == GraphKind::PostScript) {
      copyPostScriptBody(s, out);
    }
  }
  out.writeLine("%EndGraph");
  out.writeLine("%StartLabels");
  if (st.vgFormat) {
    out.writeLine("dobar");
    st.vgFormat = false;
  }
  writeLabels(s, out);
  out.writeLine("%EndLabels");
  // The per-graph reset sets the trailer; an unset one still ends the job.
  out.writeLine(st.trailerText.empty() ? std::string_view(kTrailerText) : std::string_view(st.trailerText));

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
