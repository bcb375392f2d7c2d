// Reading a figure's section back: the comment line's numbers (the figure's
// points, the frame's mils), its bytes by their length, and the sections
// after it found again from behind the bytes.
#include "graphin/FigureSection.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "graphin/Scanner.h"

namespace tl {

namespace {

constexpr std::string_view kBeginLine = "%%BeginDocument: figure";
// The wrapper's lines between the comment line and the bytes are short.
constexpr size_t kWrapperWindow = 4096;

// Only spaces are skipped before the number; infinities and NaN are refused, so every field is
// finite.
bool readNumber(std::string_view& text, double& v) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  text.remove_prefix(static_cast<size_t>(r.ptr - text.data()));
  return true;
}

bool readWord(std::string_view& text, std::string_view& word) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // A word runs to the next space or to the end of the text; when only spaces remain it is empty
  // and reading fails.
  const size_t end = text.find(' ');
  word = text.substr(0, end);
  text.remove_prefix(word.size());
  return !word.empty();
}

// The comment line's fields; false when one is missing or out of range.
bool parseComment(std::string_view line, Figure& f, size_t& length) {
  // The caller has already matched kFigureCommentWord at the start of the line. Twelve fields
  // follow it: the source word, the length, the four box and four ink numbers, frameX, frameY and
  // scale.
  std::string_view rest = line.substr(std::string_view(kFigureCommentWord).size());
  std::string_view source;
  if (!readWord(rest, source)) return false;
  if (source == "eps")
    f.source = FigureSource::Eps;
  else if (source == "ps")
    f.source = FigureSource::PostScript;
  else if (source == "pdf")
    f.source = FigureSource::Pdf;
  else
    return false;
  double n = 0;
  if (!readNumber(rest, n) || n < 0 || n > static_cast<double>(GraphBuffer::kMaxData)) return false;
  length = static_cast<size_t>(n);
  // The length must be a whole number: 12.5 converts to 12, the two differ, and the line is
  // refused.
  if (static_cast<double>(length) != n) return false;
  for (double* v : {&f.box.left, &f.box.bottom, &f.box.right, &f.box.top, &f.ink.left, &f.ink.bottom, &f.ink.right,
                    &f.ink.top, &f.frameX, &f.frameY, &f.scale})
    if (!readNumber(rest, *v)) return false;
  // A scale of zero or less refuses the line even when every field was read.
  return f.scale > 0;
}

GraphPos markerFrom(GraphBuffer& g, GraphPos from, std::string_view marker, GraphPos limit) {
  // Each search restarts from the given position, since findMarker reads on from scanPos.
  g.scanPos = from;
  return findMarker(g, marker, limit);
}

}  // namespace

FigureSection readFigureSection(Document& doc) {
  GraphBuffer& g = doc.graph;
  FigureSection section;
  const std::string_view data = g.dataView();
  const size_t start = g.graphStart();  // 1-based: data[start - 1] is the byte there
  if (start < 1 || start > data.size()) return section;
  const std::string_view tail = data.substr(start - 1);
  if (tail.substr(0, std::string_view(kFigureCommentWord).size()) != kFigureCommentWord) return section;
  const std::string_view line = tail.substr(0, tail.find_first_of("\r\n"));
  Figure f;
  size_t length = 0;
  if (!parseComment(line, f, length)) return section;

  // Only the first 4096 bytes of the section are searched for the begin line, so bytes of the
  // figure further on cannot be taken for it.
  const size_t begin = tail.substr(0, kWrapperWindow).find(kBeginLine);
  if (begin == std::string_view::npos) return section;
  size_t bytesAt = begin + kBeginLine.size();
  if (bytesAt < tail.size() && tail[bytesAt] == '\r') ++bytesAt;
  if (bytesAt < tail.size() && tail[bytesAt] == '\n') ++bytesAt;
  // bytesAt never passes tail.size() here, so the subtraction cannot wrap; a length longer than
  // what follows refuses the section.
  if (length > tail.size() - bytesAt) return section;

  section.present = true;
  section.figure = f;
  // Index bytesAt of tail is data index start - 1 + bytesAt, which is 1-based position start +
  // bytesAt; with start 100 and bytesAt 50 the bytes begin at position 150.
  section.from = static_cast<GraphPos>(start + bytesAt);
  section.length = length;

  // The markers behind the figure.
  const GraphPos after = static_cast<GraphPos>(section.from + length);
  const GraphPos end = g.dataLength();
  GraphSections s = g.sections();
  s.graphEnd = markerFrom(g, after, "%EndGraph", end);
  s.labelsEnd = markerFrom(g, after, "%EndLabels", end);
  // labelsEnd is found first because it limits the searches for the start of the labels and for
  // "dobar".
  s.labelsStart = markerFrom(g, after, "%StartLabels", s.labelsEnd);
  g.setSections(s);
  // The file is in viewgraph format when "dobar" comes before the end of the labels.
  doc.vgFormat = markerFrom(g, after, "dobar", s.labelsEnd) < s.labelsEnd;
  // Later readers scan from the start of the data again.
  g.scanPos = 1;
  return section;
}

void takeFigure(Document& doc, const FigureSection& section) {
  if (!section.present) return;
  // The bytes are copied out first, because the view points into the buffer that fill then
  // replaces.
  const std::string bytes(doc.graph.dataView().substr(section.from - 1, section.length));
  doc.graph.fill(bytes);
  doc.graph.setKind(GraphKind::Figure);
  doc.figure = section.figure;
}

}  // namespace tl
