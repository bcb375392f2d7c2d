// Loading a graph file: asks for (or takes) its name, reads it whole into
// the GraphBuffer (1-based positions, ten spare bytes set to spaces behind
// the data), decides its kind from the first tokens and records where the
// later stages scan from. Console texts go to the console window; pauses are
// in milliseconds.
#include "graphin/Loader.h"

#include <algorithm>
#include <string_view>

#include "graphin/PageHeader.h"
#include "graphin/Scanner.h"
#include "platform/InputFile.h"
#include "shell/ConsolePrims.h"
#include "shell/Session.h"

namespace tl {

namespace {

constexpr size_t kMaxName = 80;
// The graph marker must start between 11 and 299 bytes behind the first token.
constexpr long kMarkerWindowFirst = 11;
constexpr long kMarkerWindowLast = 299;

bool bytesEqual(const GraphBuffer& g, long pos, std::string_view word) {
  if (pos < 1 || pos + static_cast<long>(word.size()) - 1 > g.dataLength) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (g.at(pos + static_cast<long>(i)) != static_cast<uint8_t>(word[i])) return false;
  return true;
}

// No graph: the block is released and the name forgotten.
void refuseFile(Session& s) {
  s.doc.graph.release();
  s.doc.graph.dataLength = 0;
  s.state.inputName.clear();
}

// "TAGLINER" or "GRAPH" starting 11 to 299 bytes behind P; 0 when neither,
// else the start of the first match.
long findGraphMarker(const GraphBuffer& g, long afterFirstToken) {
  for (long pos = afterFirstToken + kMarkerWindowFirst; pos <= afterFirstToken + kMarkerWindowLast; ++pos)
    if (bytesEqual(g, pos, "TAGLINER") || bytesEqual(g, pos, "GRAPH")) return pos;
  return 0;
}

void loadPostScript(Session& s, uint16_t afterFirstToken) {
  GraphBuffer& g = s.doc.graph;
  g.kind = GraphKind::PostScript;
  s.con.gotoXY(1, 1);
  s.con.write("this is a PostScript file ");
  s.con.clrEol();
  g.bodyStart = afterFirstToken;
  const long marker = findGraphMarker(g, afterFirstToken);
  if (marker == 0) {
    s.con.writeLine("but can't use it: it's not a TAGLINER or GRAPH file");
    refuseFile(s);
    s.io.delay(1000);
    return;
  }
  s.con.write("and it's ");
  s.con.writeLine(bytesEqual(g, marker, "TAGLINER") ? "a TAGLINER file" : "an original GRAPH file");
  readPageHeader(s);
  if (g.graphStart == g.dataLength) {
    g.graphStart = g.labelsEnd;
    g.graphEnd = g.graphStart;
  }
  g.bodyStart = g.graphStart;
  s.io.delay(500);
}

// The body of a MARKSMITH file starts at its first "PAGE" or just before its
// first "FONT 2"; false when it has neither.
bool findMarksmithBody(GraphBuffer& g) {
  std::string tok, arg;
  tok.reserve(kMaxToken);
  arg.reserve(kMaxToken);
  g.scanPos = 1;
  for (;;) {
    nextToken(g, tok);
    if (g.endOfData) return false;
    if (tok == "PAGE") {
      g.bodyStart = g.tokenStart;
      return true;
    }
    if (tok == "FONT") {
      const uint16_t fontAt = g.tokenStart;
      arg.clear();
      nextToken(g, arg);
      if (g.endOfData) return false;
      if (arg == "2") {
        g.bodyStart = std::max<uint16_t>(1, static_cast<uint16_t>(fontAt - 1));
        return true;
      }
    }
  }
}

// Cuts the data behind the last "T" before the final byte and ends it with
// ",E;" so every reader meets a harmless command at the end. The stores may
// reach two bytes into the spare bytes. Without a "T" the data is left as
// read: the spare spaces already end every scan.
void repairLipsEnd(GraphBuffer& g) {
  for (long t = static_cast<long>(g.dataLength) - 1; t >= 1; --t) {
    if (g.at(t) != 'T') continue;
    g.bytes[static_cast<size_t>(t) + 1] = ',';
    g.bytes[static_cast<size_t>(t) + 2] = 'E';
    g.bytes[static_cast<size_t>(t) + 3] = ';';
    g.dataLength = static_cast<uint16_t>(t + 3);
    return;
  }
}

void loadLips(Session& s) {
  GraphBuffer& g = s.doc.graph;
  s.doc.setoriginText = s.state.defaultSetoriginText;
  s.doc.layout = kDefaultPageLayout;
  std::string second, third;
  nextToken(g, second);
  nextToken(g, third);
  if (g.endOfData) third.clear();
  const uint16_t afterHeader = g.scanPos;
  if (third == "DTF") {
    g.kind = GraphKind::MarksmithLips;
    s.con.write("this file has been modified by MARKSMITH");
    s.io.delay(1000);
    // Without a body marker the whole file after the header is the body:
    // everything is shown and written, nothing is taken for a label.
    if (!findMarksmithBody(g)) g.bodyStart = afterHeader;
  } else {
    // "DAM", and any other mode word: read as an original graph.
    g.kind = GraphKind::OriginalLips;
    if (third == "DAM") {
      s.con.write("this is an original ORRERY file");
      s.io.delay(1000);
    }
    g.bodyStart = afterHeader;
  }
  g.graphEnd = g.dataLength;
  if (third == "DAM") s.io.delay(500);
  repairLipsEnd(g);
}

}  // namespace

void loadGraph(Session& s) {
  GraphBuffer& g = s.doc.graph;
  ProgramState& st = s.state;
  if (st.graphicsStarted && !st.firstPass) s.con.clrScr();
  g.dataLength = 0;

  if (st.firstPass && st.haveCommandLineName) {
    st.inputName = st.commandLineName.substr(0, kMaxName);
  } else {
    s.con.write("input filename? ");
    st.inputName = readEchoLine(s, kMaxName);
  }
  if (st.inputName.empty()) {
    refuseFile(s);
    return;
  }

  std::vector<uint8_t> file;
  for (;;) {
    const ReadStatus status = readWholeFile(st.inputName, kMaxGraphFile, file);
    if (status == ReadStatus::Ok) break;
    if (status == ReadStatus::TooBig) {
      s.io.beep();
      s.con.write("this file is too big - must be smaller than 65,500 bytes");
      refuseFile(s);
      s.io.delay(1500);
      return;
    }
    // A file that cannot be opened and one whose read fails are reported
    // alike; the user may name another.
    s.con.clrScr();
    s.con.write("can't open " + st.inputName);
    s.io.delay(1000);
    s.con.gotoXY(1, 1);
    s.con.write("key new name (CR = none): ");
    s.con.clrEol();
    st.inputName = readEchoLine(s, kMaxName);
    if (st.inputName.empty()) {
      refuseFile(s);
      g.kind = GraphKind::None;
      g.bodyStart = 1;
      return;
    }
  }

  g.assign(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  std::string first;
  first.reserve(kMaxToken);
  nextToken(g, first);
  const uint16_t afterFirstToken = g.scanPos;

  if (first.find("%!PS-") != std::string::npos) {
    loadPostScript(s, afterFirstToken);
  } else if (first == "(O]") {
    loadLips(s);
  } else {
    s.con.write("Can't use this file: it's not a LIPS, TAGLINER, or GRAPH file");
    refuseFile(s);
    s.io.delay(1500);
  }
}

}  // namespace tl
