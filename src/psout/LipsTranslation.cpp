// The graph section of a LIPS graph: its body (LIPS units, 300 to the inch,
// y down) translated into calls of the prolog's procedures with page mils
// (graph frame, y up).
#include "psout/LipsTranslation.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "document/Num16.h"
#include "graphin/Scanner.h"
#include "platform/OutputFile.h"
#include "psout/FontSlots.h"

namespace tl {

namespace {

// A LIPS number: optional sign and decimal digits, keeping the low 16 bits;
// anything else reads as 0. Unsigned arithmetic wraps, and the low 16 bits
// of the 32-bit sum are those of the 16-bit one.
int16_t lipsNumber(std::string_view tok) {
  size_t i = 0;
  bool negative = false;
  if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) negative = tok[i++] == '-';
  if (i == tok.size()) return 0;
  uint32_t v = 0;
  for (; i < tok.size(); ++i) {
    const uint32_t digit = static_cast<uint8_t>(tok[i]) - uint32_t{'0'};
    if (digit > 9) return 0;
    v = v * 10 + digit;
  }
  return wrap16(negative ? -static_cast<long long>(wrapU16(v)) : wrapU16(v));
}

// The LIPS commands the translation acts on; every other token is passed over.
enum class LipsCommand { Other, Exit, Page, Move, Draw, Speed, Font, Text };

// Exact, case-sensitive match; the length picks the candidates.
LipsCommand lipsCommand(std::string_view tok) {
  if (tok.size() == 3) {
    if (tok == "MAP") return LipsCommand::Move;
    if (tok == "DAP") return LipsCommand::Draw;
    if (tok == "SPD") return LipsCommand::Speed;
  } else if (tok.size() == 4) {
    if (tok == "EXIT") return LipsCommand::Exit;
    if (tok == "PAGE") return LipsCommand::Page;
    if (tok == "FONT") return LipsCommand::Font;
    if (tok == "TEXT") return LipsCommand::Text;
  }
  return LipsCommand::Other;
}

// Reads the next token as an argument; false when the data ended first (a
// command cut off by the end of the data writes nothing).
bool readArgument(const GraphBuffer& g, ScanCursor& c, std::string_view& tok) {
  tok = nextTokenView(g, c);
  return !c.endOfData;
}

// Round(w x 10000 / 3000) for the w of a band around the page, worked out
// when the program is built with the same double product and rounding as
// round16, so the translation looks each coordinate up.
constexpr double kStandardMilsPerLips = 10000.0 / 3000.0;
constexpr int kTableLow = -4096, kTableCount = 20480;
constexpr long long roundHalfAwayConst(double v) {
  return v < 0 ? static_cast<long long>(v - 0.5) : static_cast<long long>(v + 0.5);
}
constexpr std::array<int16_t, kTableCount> kStandardMils = [] {
  std::array<int16_t, kTableCount> t{};
  for (int i = 0; i < kTableCount; ++i)
    t[static_cast<size_t>(i)] = wrap16(roundHalfAwayConst((i + kTableLow) * kStandardMilsPerLips));
  return t;
}();

// Round(w x factor), from the table when the factor is the standard one.
int16_t milsOfLips(int16_t w, double factor) {
  const auto i = static_cast<size_t>(static_cast<long>(w) - kTableLow);
  if (factor == kStandardMilsPerLips && i < kStandardMils.size()) return kStandardMils[i];
  return round16(w * factor);
}

// The translated lines gather in a block that goes out in one write when it
// is nearly full, instead of one write per short line.
class SectionBlock {
 public:
  explicit SectionBlock(OutputFile& out) : out_(out) {}
  // Makes room for one more line of at most the given length.
  void startLine(size_t length = kLongestNumberLine) {
    if (static_cast<size_t>(bytes_ + sizeof bytes_ - end_) < length) flush();
  }
  void number(long v) { end_ = std::to_chars(end_, bytes_ + sizeof bytes_, v).ptr; }
  void text(std::string_view s) {
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  // A whole line built elsewhere; one longer than the block goes straight out.
  void line(std::string_view s) {
    startLine(s.size());
    if (s.size() > sizeof bytes_)
      out_.write(s);
    else
      text(s);
  }
  void flush() {
    if (end_ != bytes_) out_.write(bytes_, static_cast<size_t>(end_ - bytes_));
    end_ = bytes_;
  }

 private:
  // "cpt st m", CR LF, "65535 setlinewidth", CR LF is the longest.
  static constexpr size_t kLongestNumberLine = 40;
  OutputFile& out_;
  char bytes_[4096];
  char* end_ = bytes_;
};

// LIPS units to page mils: the graph area's left edge and its top, 7 LIPS
// units down, are the frame's -1000 and 6370 mils.
void writePoint(const PixelFrame& f, SectionBlock& block, std::string_view xs, std::string_view ys,
                std::string_view op) {
  const int16_t lx = lipsNumber(xs);
  const int16_t ly = lipsNumber(ys);
  const int16_t x = wrap16(milsOfLips(lx, f.milsPerLipsX) + frame::kMilsLeft);
  const int16_t y = wrap16(frame::kMilsTop - milsOfLips(wrap16(ly - frame::kTopPixels), f.milsPerLipsY));
  block.startLine();
  block.number(x);
  block.text(" ");
  block.number(y);
  block.text(op);
  block.text("\r\n");
}

}  // namespace

void translateLipsBody(const Document& doc, OutputFile& out) {
  const GraphBuffer& g = doc.graph;
  ScanCursor c;
  c.scanPos = g.bodyStart;
  // Tokens are views of the graph's bytes, which nothing here changes.
  std::string_view x, y, arg;
  std::string text, textLine;
  text.reserve(kMaxToken);
  textLine.reserve(2 * kMaxToken + 32);
  SectionBlock block(out);
  // A MARKSMITH body may open with the "PAGE" that separates its labels from
  // the graph; that one does not end the translation, so the printout shows
  // what the screen shows.
  bool first = true;
  do {
    const std::string_view tok = nextTokenView(g, c);
    if (c.endOfData) break;
    const bool opening = first;
    first = false;
    const LipsCommand command = lipsCommand(tok);
    switch (command) {
      case LipsCommand::Page:
        if (opening && g.kind == GraphKind::MarksmithLips) break;
        [[fallthrough]];
      case LipsCommand::Exit:
        c.endOfData = true;
        break;
      case LipsCommand::Move:
      case LipsCommand::Draw:
        if (readArgument(g, c, x) && readArgument(g, c, y))
          writePoint(doc.frame, block, x, y, command == LipsCommand::Move ? " m" : " l");
        break;
      case LipsCommand::Speed:
        if (readArgument(g, c, arg)) {
          const uint16_t w = static_cast<uint16_t>(wrapU16(10 * static_cast<long long>(wrapU16(lipsNumber(arg)))) / 3);
          block.startLine();
          block.text("cpt st m\r\n");
          block.number(w);
          block.text(" setlinewidth\r\n");
        }
        break;
      case LipsCommand::Font:
        if (readArgument(g, c, arg) && arg == "3") {
          block.startLine();
          block.text("font0 sf\r\n");
        }
        break;
      case LipsCommand::Text:
        text.clear();
        readTextArgument(g, c, text);
        if (text.size() > kMaxToken) text.resize(kMaxToken);
        textLine.assign("cpt st m\r\n(");
        appendEscapedText(textLine, text);
        textLine += ") show\r\n";
        block.line(textLine);
        break;
      case LipsCommand::Other:
        break;
    }
  } while (!c.endOfData);
  block.flush();
}

}  // namespace tl
