// The header reader of a PostScript graph: the origin procedure (inches in
// the file, mils in PageLayout), the bounding box (points), the data end at
// the final "showpage", the section positions of the GraphBuffer and the
// viewgraph flag. Every missing or malformed item falls back to a default;
// nothing is reported.
#include "graphin/PageHeader.h"

#include <string_view>

#include "document/Document.h"
#include "document/Num16.h"
#include "document/Numbers.h"
#include "graphin/Scanner.h"

namespace tl {

namespace {

// The position behind the line end (CR LF, CR or LF) of the line holding p,
// or one past the data.
long lineAfter(const GraphBuffer& g, long p, long length) {
  while (p <= length && g.at(p) != '\r' && g.at(p) != '\n') ++p;
  if (p <= length && g.at(p) == '\r') ++p;
  else if (p <= length) return p + 1;
  if (p <= length && g.at(p) == '\n') ++p;
  return p;
}

constexpr size_t kMaxOriginText = 255;
constexpr size_t kMaxBoxLine = 255;
// Both numbers of the origin procedure must start within its first 80 characters.
constexpr size_t kOriginNumberWindow = 80;
constexpr GraphPos kBoxSearchLimit = 255;

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Index of the first number character at or after from, or npos.
size_t findNumberChar(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (isNumberChar(text[i])) return i;
  return std::string::npos;
}

// End (one past) of the run of number characters starting at from.
size_t numberRunEnd(const std::string& text, size_t from) {
  size_t i = from;
  while (i < text.size() && isNumberChar(text[i])) ++i;
  return i;
}

bool bytesEqual(const GraphBuffer& g, long pos, std::string_view word) {
  for (size_t i = 0; i < word.size(); ++i)
    if (g.at(pos + static_cast<long>(i)) != static_cast<uint8_t>(word[i])) return false;
  return true;
}

// The origin procedure from "/setorigin" through "def", the byte that ended
// it and one more; empty when the part in front of the graph (up to limit)
// has none: a text of the graph or of a label never sets the origin.
std::string originProcedure(GraphBuffer& g, long limit) {
  std::string tok;
  tok.reserve(kMaxToken);
  for (long start = 2; start <= limit; ++start) {
    if (!bytesEqual(g, start, "/setorigin")) continue;
    g.scanPos = static_cast<GraphPos>(start);
    do {
      nextToken(g, tok);
    } while (!g.endOfData && tok != "def" && g.scanPos <= g.dataLength());
    if (g.endOfData || g.scanPos >= g.dataLength()) return {};
    std::string text;
    for (long p = start; p <= g.scanPos && text.size() < kMaxOriginText; ++p) text.push_back(static_cast<char>(g.at(p)));
    return text;
  }
  return {};
}

// The value line of "%%BoundingBox:" within the first 255 bytes; false when
// the comment is not there. The line ends at a carriage return or a line
// feed, so files with either line end give the same line.
bool boundingBoxLine(GraphBuffer& g, std::string& line) {
  g.scanPos = 1;
  const GraphPos at = findMarker(g, "%%BoundingBox:", kBoxSearchLimit);
  if (at >= kBoxSearchLimit) return false;
  line.clear();
  for (long p = at; p <= g.dataLength() && line.size() < kMaxBoxLine; ++p) {
    const uint8_t b = g.at(p);
    if (b == '\r' || b == '\n') break;
    line.push_back(static_cast<char>(b));
  }
  return true;
}

void defaultBox(PageLayout& layout) {
  layout.bboxLeft = kDefaultPageLayout.bboxLeft;
  layout.bboxBottom = kDefaultPageLayout.bboxBottom;
  layout.bboxRight = kDefaultPageLayout.bboxRight;
  layout.bboxTop = kDefaultPageLayout.bboxTop;
  layout.bboxWidth = kDefaultPageLayout.bboxWidth;
  layout.bboxHeight = kDefaultPageLayout.bboxHeight;
}

// Cuts dataLength just before the last "showpage" at or before five bytes
// from the end. Without one the data is left whole.
void cutAtShowpage(GraphBuffer& g) {
  std::string tok;
  tok.reserve(kMaxToken);
  long p = static_cast<long>(g.dataLength()) - 5;
  while (p >= 1) {
    GraphPos q = static_cast<GraphPos>(p);
    previousToken(g, q, tok);
    if (tok == "showpage") {
      g.cutData(q);
      return;
    }
    // An other byte stops a backward read without moving: step over it.
    p = (q == p) ? p - 1 : q;
  }
}

// Where the sections lie. Each marker is looked for behind the one before
// it, in the order the writer writes them, and counts only as a section
// marker (findSectionMarker): the graph starts behind the prolog, so a
// marker line inside a prolog procedure does not count; the graph ends at
// the first end marker outside its strings; the labels follow the graph; the
// fonts lie in the prolog. A missing marker stands at its section's limit.
// The bar is a command of the label section, never a word of a text.
// Returns where the part in front of the graph ends: the line of its start
// marker, or the data end.
long findSections(Document& doc) {
  GraphBuffer& g = doc.graph;
  const long length = g.dataLength();
  auto after = [](const SectionMarker& m, long otherwise) { return m.found() ? static_cast<long>(m.after) : otherwise; };

  const SectionMarker prolog = findSectionMarker(g, "%%EndProlog", 1, length);
  const long graphFrom = after(prolog, 1);
  const SectionMarker startGraph = findSectionMarker(g, "%StartGraph", graphFrom, length);
  // The body starts on the line after its marker's: the rest of that line is
  // a comment, and what follows the line end (blank lines, a form feed) is
  // the body's, copied as it is, so a marker word behind it stays off a line
  // start in the copy as in the source.
  const long bodyFrom = startGraph.found() ? lineAfter(g, startGraph.line, length) : 0;
  SectionMarker endGraph;
  if (startGraph.found()) endGraph = findSectionMarker(g, "%EndGraph", bodyFrom, length);
  const long labelsFrom = endGraph.found() ? static_cast<long>(endGraph.after) : after(startGraph, graphFrom);
  const SectionMarker startLabels = findSectionMarker(g, "%StartLabels", labelsFrom, length);
  const SectionMarker endLabels = findSectionMarker(g, "%EndLabels", after(startLabels, labelsFrom), length);

  GraphSections s = g.sections();
  s.labelsEnd = endLabels.found() ? endLabels.after : storePos(length);
  s.labelsStart = startLabels.found() ? startLabels.after : s.labelsEnd;
  if (startGraph.found()) {
    s.graphStart = storePos(bodyFrom);
    // The body ends where the end marker's line starts; without a marker at
    // the labels' marker, or with the data: every byte of it is kept.
    s.graphEnd = endGraph.found() ? endGraph.line : startLabels.found() ? startLabels.line : storePos(length + 1);
  } else {
    // No graph: nothing is drawn or copied.
    s.graphStart = s.labelsEnd;
    s.graphEnd = s.labelsEnd;
  }
  s.prologEnd = prolog.found() ? prolog.after : s.labelsStart;
  const long fontsLimit = prolog.found() ? prolog.line : startGraph.found() ? startGraph.line : length;
  const SectionMarker fontsStart = findSectionMarker(g, "%FontDefinitions", 1, fontsLimit);
  const SectionMarker fontsEnd = findSectionMarker(g, "%EndFonts", after(fontsStart, 1), fontsLimit);
  s.fontsEnd = fontsEnd.found() ? fontsEnd.after : s.prologEnd;
  s.fontsStart = fontsStart.found() ? fontsStart.after : s.fontsEnd;
  g.setSections(s);

  doc.vgFormat = hasCommand(g, "dobar", startLabels.found() ? static_cast<long>(startLabels.after) : labelsFrom,
                            endLabels.found() ? static_cast<long>(endLabels.line) - 1 : length);
  return startGraph.found() ? static_cast<long>(startGraph.line) : length;
}

}  // namespace

bool parseOrigin(const std::string& text, PageLayout& layout) {
  auto fail = [&layout] {
    layout.originX = kDefaultPageLayout.originX;
    layout.originY = kDefaultPageLayout.originY;
    return false;
  };
  if (text.find("translate") == std::string::npos) return fail();
  double numbers[2] = {0, 0};
  size_t from = 0;
  for (double& number : numbers) {
    const size_t start = findNumberChar(text, from);
    if (start == std::string::npos || start >= kOriginNumberWindow) return fail();
    from = numberRunEnd(text, start);
    int failPos = 0;
    if (!parseRealVal(std::string_view(text).substr(start, from - start), number, failPos)) return fail();
    // The writer writes an origin left of or below the sheet's corner with
    // a minus sign: it comes back where it was.
    if (start > 0 && text[start - 1] == '-') number = -number;
  }
  layout.rotated = text.find("rotate") != std::string::npos;
  layout.originX = round16(numbers[0] * 1000);
  layout.originY = round16(numbers[1] * 1000);
  layout.layoutChanged = false;
  return true;
}

bool parseBoundingBoxLine(const std::string& line, PageLayout& layout) {
  int16_t values[4] = {0, 0, 0, 0};
  if (line.empty()) {
    defaultBox(layout);
    return false;
  }
  // The first number takes the line's first character with it (a minus
  // sign counts there only); each further one is the next run of digits
  // and points. A missing number fails the parse.
  size_t start = 0;
  size_t end = numberRunEnd(line, 1);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      start = findNumberChar(line, end);
      if (start == std::string::npos) {
        defaultBox(layout);
        return false;
      }
      end = numberRunEnd(line, start);
    }
    int failPos = 0;
    if (!parseInt16Val(std::string_view(line).substr(start, end - start), values[i], failPos)) {
      defaultBox(layout);
      return false;
    }
  }
  layout.bboxLeft = values[0];
  layout.bboxBottom = values[1];
  layout.bboxRight = values[2];
  layout.bboxTop = values[3];
  layout.bboxWidth = wrap16(static_cast<long long>(values[2]) - values[0]);
  layout.bboxHeight = wrap16(static_cast<long long>(values[3]) - values[1]);
  return true;
}

void readPageHeader(Document& doc) {
  GraphBuffer& g = doc.graph;
  const GraphPos entry = g.scanPos;

  // The data cut and the sections first: the origin is looked for in front
  // of the graph only.
  cutAtShowpage(g);
  const long headerEnd = findSections(doc);

  g.scanPos = 1;
  doc.setoriginText = originProcedure(g, headerEnd);
  g.scanPos = 1;
  if (doc.setoriginText.empty()) doc.setoriginText = kDefaultSetoriginText;
  parseOrigin(doc.setoriginText, doc.layout);

  std::string line;
  if (boundingBoxLine(g, line))
    parseBoundingBoxLine(line, doc.layout);
  else
    defaultBox(doc.layout);

  g.scanPos = entry;
}

}  // namespace tl
