// Reading a graph file into a Document: the whole file into the GraphBuffer
// (1-based positions, ten spare bytes set to spaces behind the data), its
// kind from the first tokens, the positions later stages scan from, the
// PostScript header, the copyblock from the page layout and the labels read
// back. Nothing here talks to the user; the result says what was found.
#include "graphin/DocumentReader.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "document/Document.h"
#include "graphin/FigureSection.h"
#include "graphin/PageHeader.h"
#include "graphin/Scanner.h"
#include "graphin/ReadBack.h"

namespace tl {

namespace {

// The graph marker must start between 11 and 299 bytes behind the first token.
constexpr long kMarkerWindowFirst = 11;
constexpr long kMarkerWindowLast = 299;

bool bytesEqual(const GraphBuffer& g, long pos, std::string_view word) {
  if (pos < 1 || pos + static_cast<long>(word.size()) - 1 > g.dataLength()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (g.at(pos + static_cast<long>(i)) != static_cast<uint8_t>(word[i])) return false;
  return true;
}

ReadResult readAs(GraphFound found) { return {found, true, {}}; }
ReadResult refusal(GraphFound found, std::string reason) { return {found, false, std::move(reason)}; }

// "TAGLINER" or "GRAPH" starting 11 to 299 bytes behind P; 0 when neither,
// else the start of the first match.
long findGraphMarker(const GraphBuffer& g, long afterFirstToken) {
  for (long pos = afterFirstToken + kMarkerWindowFirst; pos <= afterFirstToken + kMarkerWindowLast; ++pos)
    if (bytesEqual(g, pos, "TAGLINER") || bytesEqual(g, pos, "GRAPH")) return pos;
  return 0;
}

ReadResult readPostScript(Document& doc, GraphPos afterFirstToken) {
  GraphBuffer& g = doc.graph;
  g.setKind(GraphKind::PostScript);
  g.setBodyStart(afterFirstToken);
  const long marker = findGraphMarker(g, afterFirstToken);
  if (marker == 0) return refusal(GraphFound::UnmarkedPostScript, "PostScript, but not a TAGLINER or GRAPH file");
  const bool tagliner = bytesEqual(g, marker, "TAGLINER");
  readPageHeader(doc);
  g.setBodyStart(g.graphStart());
  return readAs(tagliner ? GraphFound::TaglinerPostScript : GraphFound::GraphPostScript);
}

// The body of a MARKSMITH file starts at its first "PAGE" or just before its
// first "FONT 2"; false when it has neither. A label's text is passed whole:
// its words are never commands.
bool findMarksmithBody(GraphBuffer& g) {
  std::string tok, arg;
  tok.reserve(kMaxToken);
  arg.reserve(kMaxToken);
  g.scanPos = 1;
  for (;;) {
    nextToken(g, tok);
    if (g.endOfData) return false;
    if (tok == "TEXT") {
      readTextArgument(g, arg);
      if (g.endOfData) return false;
      continue;
    }
    if (tok == "PAGE") {
      g.setBodyStart(g.tokenStart);
      return true;
    }
    if (tok == "FONT") {
      const GraphPos fontAt = g.tokenStart;
      arg.clear();
      nextToken(g, arg);
      if (g.endOfData) return false;
      if (arg == "2") {
        g.setBodyStart(std::max<long>(1, static_cast<long>(fontAt) - 1));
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
  for (long t = static_cast<long>(g.dataLength()) - 1; t >= 1; --t) {
    if (g.at(t) != 'T') continue;
    g.endLipsDataAfter(t);
    return;
  }
}

// The scan stands behind the first token "(O]"; the third token is the mode word.
ReadResult readLips(GraphBuffer& g) {
  std::string second, third;
  nextToken(g, second);
  nextToken(g, third);
  if (g.endOfData) third.clear();
  const GraphPos afterHeader = g.scanPos;
  GraphFound found = GraphFound::OtherLips;
  if (third == "DTF") {
    found = GraphFound::MarksmithLips;
    g.setKind(GraphKind::MarksmithLips);
    // Without a body marker the whole file after the header is the body:
    // everything is shown and written, nothing is taken for a label.
    if (!findMarksmithBody(g)) g.setBodyStart(afterHeader);
  } else {
    // "DAM", and any other mode word: read as an original graph.
    if (third == "DAM") found = GraphFound::OrreryLips;
    g.setKind(GraphKind::OriginalLips);
    g.setBodyStart(afterHeader);
  }
  GraphSections sections = g.sections();
  sections.graphEnd = g.dataLength();
  g.setSections(sections);
  repairLipsEnd(g);
  return readAs(found);
}

}  // namespace

ReadResult readDocument(std::string_view bytes, const std::string& name, const PixelFrame& frame, Document& doc) {
  clearDocument(doc, frame);
  if (bytes.size() > kMaxGraphFile) return refusal(GraphFound::TooBig, "larger than 4,194,304 bytes");

  GraphBuffer& g = doc.graph;
  g.fill(bytes);
  std::string first;
  first.reserve(kMaxToken);
  nextToken(g, first);
  const GraphPos afterFirstToken = g.scanPos;

  ReadResult result;
  if (first.find("%!PS-") != std::string::npos)
    result = readPostScript(doc, afterFirstToken);
  else if (first == "(O]")
    result = readLips(g);
  else
    result = refusal(GraphFound::NotAGraph, "not a LIPS, TAGLINER, or GRAPH file");
  if (!result.ok) {
    clearDocument(doc, frame);
    return result;
  }
  // A file written around a figure: the figure's bytes are taken by their
  // length and the labels are read from behind them.
  const FigureSection figure =
      result.found == GraphFound::TaglinerPostScript ? readFigureSection(doc) : FigureSection{};
  doc.copyblock = placeCopyblock(doc.layout, !name.empty(), doc.vgFormat);
  readLabels(doc);
  takeFigure(doc, figure);
  return result;
}

}  // namespace tl
