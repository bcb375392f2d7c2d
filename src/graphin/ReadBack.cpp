// Reading labels back when a graph is opened: from the label section of a
// PostScript file this program wrote (positions in page mils, sizes as
// scaled sizes in thousandths of an inch), or from the FONT/MAP/TEXT
// commands in front of the body of a LIPS graph modified by MARKSMITH
// (positions in LIPS units, sizes in points from the GENF commands).
// Labels end up in unzoomed pixels of the document's frame: a PostScript
// file's in file order (the writer writes the list from its head), a
// MARKSMITH file's newest first (the reverse of the file order). Only the
// document is read and changed.
//
// Every search is bounded: it stops at the end of the data or when it leaves
// its section (the font section, the label section, or the part of a LIPS
// file in front of its body), and every pass over a section advances.
#include "graphin/ReadBack.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "document/Num16.h"
#include "graphin/Scanner.h"
#include "document/Label.h"
#include "document/Numbers.h"

namespace tl {

namespace {

// Page mils a label read back may stand at, either way: clear of the 16-bit
// limits, so that its position, written again, is the same number.
constexpr long kLabelMilsLimit = 32000;

// Stores a read position (unzoomed pixels) in the label. Positions are
// unsigned and kept where their page mils stay within the limit, as moves
// keep them: a label of a damaged or foreign file that stands left of or
// above the graph area, or far beyond the sheet, is put at the nearest edge
// of that room instead of wrapping around to the other side.
void placeWithinRoom(const PixelFrame& f, Label& label, int16_t x, int16_t y) {
  const long maxX = static_cast<long>((kLabelMilsLimit - frame::kMilsLeft) * f.pixelsPerMilX);
  const long maxY = static_cast<long>((frame::kMilsTop + kLabelMilsLimit) * f.pixelsPerMilY) + frame::kTopPixels;
  label.x = static_cast<uint16_t>(std::clamp<long>(x, 0, std::max(0L, maxX)));
  label.y = static_cast<uint16_t>(std::clamp<long>(y, 0, std::max(0L, maxY)));
}

constexpr int16_t kDefaultStyle = 3;
constexpr int16_t kFallbackMils = 100;
constexpr int16_t kNewLabelPoints = 20;

// One font of the file: slot name without its slash ("font1"; "0" for font0),
// style (index into psFontNames) and size in points.
struct ReadBackFont {
  std::string name;
  uint8_t style = kDefaultStyle;
  int16_t size = 20;
};

bool isOneOf(const std::string& tok, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), tok) != words.end();
}

// Reads tokens until pred holds for one (true) or the data ends or the scan
// leaves the section ending at limit (false); a token that starts behind
// limit is not taken. On true, tok holds the token found.
template <typename Pred>
bool readUntil(GraphBuffer& g, GraphPos limit, std::string& tok, Pred pred) {
  for (;;) {
    if (g.scanPos > limit) return false;
    nextToken(g, tok);
    if (g.endOfData || g.tokenStart > limit) return false;
    if (pred(tok)) return true;
  }
}

bool integerToken(const std::string& tok, int16_t& value) {
  int failPos = 0;
  return parseInt16Val(tok, value, failPos);
}

// Point size of a scaled size (thousandths of an inch): Round(S x 72 / 1000).
bool pointsOfScaled(std::string_view tok, int16_t& points) {
  double v = 0;
  int failPos = 0;
  if (tok.empty() || !parseRealVal(tok, v, failPos)) return false;
  points = round16(v * 72.0 / 1000.0);
  return true;
}

bool isBlank(char c) { return c == 8 || c == 9 || c == 10 || c == 12 || c == 32; }

// Size of a font line: the number just before " scalefont" (or " sf").
bool fontLineSize(const std::string& line, int16_t& points) {
  size_t at = line.find(" scalefont");
  if (at == std::string::npos) at = line.find(" sf");
  if (at == std::string::npos) return false;
  size_t start = at;
  while (start > 0 && !isBlank(line[start - 1])) --start;
  return pointsOfScaled(std::string_view(line).substr(start, at - start), points);
}

uint8_t styleOfFontName(std::string_view name) {
  for (size_t i = 0; i < psFontNames.size(); ++i)
    if (psFontNames[i] == name) return static_cast<uint8_t>(i);
  return kDefaultStyle;
}

bool startsWithSlash(const GraphBuffer& g, GraphPos p) {
  static constexpr std::string_view kFont = "/font";
  for (size_t i = 0; i < kFont.size(); ++i)
    if (g.at(p + static_cast<long>(i)) != static_cast<uint8_t>(kFont[i])) return false;
  return true;
}

// A label as a group starts it, before the readers fill it: a new label's
// defaults (20-point Helvetica-Bold, transparent, horizontal, no text).
Label startLabel() {
  Label label;
  label.pointSize = kNewLabelPoints;
  label.fontStyle = kDefaultStyle;
  label.background = 0;
  label.direction = 0;
  label.charSize = 0;
  return label;
}

// A finished group becomes the new head of the list. A size below one point
// (0 is a PostScript error in "show", a negative one prints mirrored) reads
// as one point.
void finishLabel(Document& doc, Label label) {
  label.pointSize = std::max<int16_t>(label.pointSize, 1);
  // Moved in whole (its texts too), keeping the new record's link.
  Label* node = insertLabel(doc.labels);
  Label* const next = node->next;
  *node = std::move(label);
  node->next = next;
}

// ---- the font section of a PostScript file ----

// The "/font0" line becomes the document's font line; entry 0 gets its
// size. A line longer than a font line can hold would be written back cut,
// so the default line is used instead.
// Returns where "/font0" stands (0 without it): the slots lie behind it.
GraphPos readFontZero(Document& doc, std::vector<ReadBackFont>& fonts) {
  GraphBuffer& g = doc.graph;
  const GraphPos fontsEnd = g.fontsEnd();
  std::string& line = doc.fontLine;
  line.clear();
  while (!startsWithSlash(g, g.scanPos) && g.scanPos < fontsEnd) ++g.scanPos;
  std::string tok;
  nextToken(g, tok);
  GraphPos fontZeroAt = 0;
  if (g.endOfData || tok != "/font0") {
    if (!g.endOfData) g.scanPos = g.tokenStart;
    line = kDefaultFontLine;
  } else {
    const GraphPos start = g.tokenStart;
    // The line's last byte: its "def" is looked for on it alone, so a line
    // without one (written back as read) never takes the next line along.
    GraphPos lineLast = start;
    while (lineLast < g.dataLength() && g.at(lineLast + 1) != '\r' && g.at(lineLast + 1) != '\n') ++lineLast;
    fontZeroAt = start;
    GraphPos stop = 0;
    if (readUntil(g, std::min(lineLast, fontsEnd), tok, [](const std::string& t) { return t == "def"; })) {
      stop = static_cast<GraphPos>(g.scanPos - 1);  // the byte that ended "def"
    } else {
      // No "def": the line up to its end.
      stop = lineLast;
      g.scanPos = static_cast<GraphPos>(stop + 1);
    }
    for (GraphPos p = start; p <= stop; ++p) line.push_back(static_cast<char>(g.at(p)));
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.size() > kMaxText) line = kDefaultFontLine;
  }
  ReadBackFont zero;
  zero.name = "0";
  zero.style = kDefaultStyle;
  if (!fontLineSize(line, zero.size) && !fontLineSize(kDefaultFontLine, zero.size)) zero.size = 13;
  fonts.push_back(zero);
  return fontZeroAt;
}

// The slot lines "/fontN /Name findfont S scalefont def". The table grows
// with the file: a slot beyond the writer's 20 is still found by name.
// Slots stand behind after (where "/font0" stands, or 0).
void readFontSlots(GraphBuffer& g, std::vector<ReadBackFont>& fonts, GraphPos after) {
  const GraphPos fontsEnd = g.fontsEnd();
  std::string tok;
  GraphPos lastSlot = 0;
  do {
    GraphPos p = g.scanPos > 1 ? static_cast<GraphPos>(g.scanPos - 1) : 1;
    previousToken(g, p, tok);
    g.scanPos = std::max<GraphPos>({p, 1, static_cast<GraphPos>(after + 1)});
    while (!startsWithSlash(g, g.scanPos) && g.scanPos < fontsEnd) ++g.scanPos;
    if (g.scanPos >= fontsEnd) return;
    // Each pass must take a slot line behind the one before.
    if (lastSlot != 0 && g.scanPos <= lastSlot) return;
    lastSlot = g.scanPos;

    ReadBackFont font;
    nextToken(g, tok);
    font.name = tok.substr(1);
    if (readUntil(g, fontsEnd, tok, [](const std::string& t) { return !t.empty() && t[0] == '/'; }))
      font.style = styleOfFontName(std::string_view(tok).substr(1));
    if (readUntil(g, fontsEnd, tok, [](const std::string& t) { return t == "scalefont" || t == "sf"; })) {
      GraphPos q = static_cast<GraphPos>(g.scanPos - 1);
      previousToken(g, q, tok);
      previousToken(g, q, tok);
      pointsOfScaled(tok, font.size);
    }
    fonts.push_back(font);
    if (g.scanPos <= fontsEnd) {
      nextToken(g, tok);
      if (!g.endOfData && tok == "def") nextToken(g, tok);
    }
  } while (g.scanPos <= fontsEnd && !g.endOfData);
}

// ---- the label section of a PostScript file ----

// Steps backward from before the scan position to the label's "m" or
// "moveto", never behind passStart, and reads its operands (page mils).
// Without an "m" in this pass the position is 100, 100 and the scan goes
// back to the pass's start.
void readPosition(Document& doc, GraphPos passStart, Label& label) {
  GraphBuffer& g = doc.graph;
  std::string tok;
  GraphPos p = static_cast<GraphPos>(g.scanPos - 1);
  bool found = false;
  while (p >= passStart && p >= 1) {
    const GraphPos before = p;
    previousToken(g, p, tok);
    if (p + 1 < passStart) break;
    if (tok == "m" || tok == "moveto") {
      found = true;
      break;
    }
    if (p == before) --p;  // a byte that is neither token nor delimiter
  }
  int16_t x = kFallbackMils, y = kFallbackMils;
  if (found) {
    previousToken(g, p, tok);
    if (p + 1 < passStart || !integerToken(tok, y)) y = kFallbackMils;
    previousToken(g, p, tok);
    const bool inPass = p + 1 >= passStart;
    if (!inPass || !integerToken(tok, x)) x = kFallbackMils;
    g.scanPos = inPass ? p : passStart;
  } else {
    g.scanPos = passStart;
  }
  g.endOfData = false;
  milsToUnzoomed(doc.frame, x, y);
  placeWithinRoom(doc.frame, label, x, y);
}

void readPostScriptLabels(Document& doc) {
  GraphBuffer& g = doc.graph;
  // Without a "%FontDefinitions" marker its position collapses onto the
  // section's limit: such a file (a plotting program's own graph) has no
  // labels, and its graph texts must not become labels.
  if (g.fontsStart() >= g.dataLength() || g.fontsStart() >= g.fontsEnd()) return;
  std::vector<ReadBackFont> fonts;
  g.scanPos = g.fontsStart();
  const GraphPos fontZeroAt = readFontZero(doc, fonts);
  readFontSlots(g, fonts, fontZeroAt);

  // The file holds the list from its head: the labels are gathered in file
  // order and inserted from the last, so the list comes back in the order
  // it was saved (which opaque label covers which stays as it was).
  std::vector<Label> found;
  found.reserve(64);
  const GraphPos end = g.labelsEnd();
  g.scanPos = g.labelsStart() < g.dataLength() ? g.labelsStart() : g.fontsEnd();
  g.endOfData = false;
  std::string tok;
  while (g.scanPos <= end) {
    const GraphPos passStart = g.scanPos;
    Label label = startLabel();

    // Font: the token before "sf".
    if (readUntil(g, end, tok, [](const std::string& t) { return t == "sf" || t == "setfont"; })) {
      GraphPos p = static_cast<GraphPos>(g.scanPos - 1);
      previousToken(g, p, tok);
      previousToken(g, p, tok);
      const ReadBackFont* font = &fonts.back();
      for (const ReadBackFont& f : fonts) {
        if (f.name == tok) {
          font = &f;
          break;
        }
      }
      label.pointSize = font->size;
      label.fontStyle = font->style;
    }

    // Position: only while the pass is still inside the section.
    if (g.scanPos <= end && !g.endOfData) {
      readUntil(g, end, tok, [](const std::string& t) { return !t.empty() && t[0] == '('; });
      if (g.scanPos <= end) readPosition(doc, passStart, label);
    }

    // Text and its ending.
    if (g.scanPos <= end && !g.endOfData &&
        readUntil(g, end, tok, [](const std::string& t) { return !t.empty() && t[0] == '('; })) {
      GraphPos p = g.tokenStart;
      std::string text;
      readParenString(g, p, text);
      g.scanPos = p;
      label.text = text.substr(0, kMaxText);
      label.background = 0;
      label.direction = 0;
      if (readUntil(g, end, tok, [](const std::string& t) { return isOneOf(t, {"s", "show", "rs", "rsho"}); })) {
        label.background = (tok == "s" || tok == "rs") ? 1 : 0;
        label.direction = (tok == "rs" || tok == "rsho") ? 1 : 0;
      }
    }

    // A group without text is dropped.
    if (!label.text.empty()) found.push_back(std::move(label));
    if (g.endOfData || g.scanPos <= passStart) break;
  }
  for (auto l = found.rbegin(); l != found.rend(); ++l) finishLabel(doc, std::move(*l));
}

// ---- the labels of a MARKSMITH file ----

// Style and size from the GENF command numbered n (or the first one behind
// the body start): "GENF m,'NAMEd',size", d = style + 1.
void readGenf(GraphBuffer& g, int16_t n, Label& label) {
  const GraphPos saved = g.scanPos;
  // Without a usable GENF the label is 20-point Helvetica-Bold.
  label.fontStyle = kDefaultStyle;
  label.pointSize = 20;
  g.scanPos = 1;
  std::string tok;
  bool found = false;
  for (;;) {
    if (!readUntil(g, g.dataLength(), tok, [](const std::string& t) { return t == "GENF"; })) break;
    const GraphPos genfAt = g.tokenStart;
    nextToken(g, tok);
    if (g.endOfData) break;
    int16_t m = 0;
    if (!integerToken(tok, m)) m = 0;
    if (m == n || genfAt >= g.bodyStart()) {
      found = true;
      break;
    }
  }
  if (found) {
    // From the byte that ended m: the quote may follow the comma directly.
    GraphPos p = static_cast<GraphPos>(g.scanPos - 1);
    while (p <= g.dataLength() && g.at(p) != '\'' && g.at(p) != '"') ++p;
    if (p <= g.dataLength()) {
      g.scanPos = p;
      std::string name;
      readQuoted(g, name);
      const char last = name.empty() ? '\0' : name.back();
      label.fontStyle = (last >= '1' && last <= '6') ? static_cast<uint8_t>(last - '1') : kDefaultStyle;
      nextToken(g, tok);
      int16_t size = 0;
      if (!g.endOfData && integerToken(tok, size)) label.pointSize = size;
    }
  }
  g.scanPos = saved;
  g.endOfData = false;
}

// Reads up to the command word before limit. A "FONT" met first (FontStop::
// Stop) ends the search with the scan position back on it: a label group
// never borrows the next group's MAP or TEXT.
enum class FontStop { Stop, Ignore };
bool readLipsCommand(GraphBuffer& g, std::string_view word, GraphPos limit, FontStop fontStop) {
  std::string tok;
  for (;;) {
    if (g.scanPos >= limit) return false;
    nextToken(g, tok);
    if (g.endOfData || g.tokenStart >= limit) return false;
    if (tok == word) return true;
    if (fontStop == FontStop::Stop && tok == "FONT") {
      g.scanPos = g.tokenStart;
      return false;
    }
  }
}

void readLipsLabels(Document& doc) {
  GraphBuffer& g = doc.graph;
  const GraphPos body = g.bodyStart();
  std::string tok;
  while (g.scanPos < body) {
    const GraphPos passStart = g.scanPos;
    if (!readUntil(g, g.dataLength(), tok, [](const std::string& t) { return t == "FONT" || t == "EXIT"; })) break;
    if (tok == "EXIT" || g.scanPos >= body) break;

    Label label = startLabel();
    int16_t n = 0;
    nextToken(g, tok);
    if (g.endOfData || !integerToken(tok, n)) n = 0;

    bool complete = readLipsCommand(g, "MAP", body, FontStop::Stop);
    if (complete) {
      int16_t x = 0, y = 0;
      nextToken(g, tok);
      if (!integerToken(tok, x)) x = 0;
      nextToken(g, tok);
      if (!integerToken(tok, y)) y = 0;
      lipsToUnzoomed(doc.frame, x, y);
      placeWithinRoom(doc.frame, label, x, y);
      complete = readLipsCommand(g, "TEXT", body, FontStop::Stop);
    }
    if (complete) {
      std::string text;
      readTextArgument(g, text);
      label.text = text.substr(0, kMaxText);
      label.background = 0;
      readGenf(g, n, label);
      finishLabel(doc, label);
    }
    if (g.endOfData || g.scanPos <= passStart) break;
  }
}

}  // namespace

void readLabels(Document& doc) {
  GraphBuffer& g = doc.graph;
  releaseAllLabels(doc.labels);
  if (g.lastPos() > 0) {
    g.scanPos = 1;
    g.endOfData = false;
    if (g.kind() == GraphKind::MarksmithLips) readLipsLabels(doc);
    if (g.kind() == GraphKind::PostScript) readPostScriptLabels(doc);
  }
  g.scanPos = 1;
  g.endOfData = false;
}

}  // namespace tl
