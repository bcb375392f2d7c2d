// The graph section of a LIPS graph: its body (LIPS units, 300 to the inch,
// y down) as the body reader hands it, translated into calls of the prolog's
// procedures with page mils (graph frame, y up).
#include "psout/LipsTranslation.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "document/BodyReader.h"
#include "document/Document.h"
#include "document/Num16.h"
#include "platform/OutputFile.h"
#include "psout/FontSlots.h"

namespace tl {

namespace {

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

// The body's events as lines of the graph section. LIPS units to page mils:
// the graph area's left edge and its top, 7 LIPS units down, are the frame's
// -1000 and 6370 mils.
class TranslationHandler {
 public:
  TranslationHandler(const PixelFrame& frame, OutputFile& out) : frame_(frame), block_(out) {
    textLine_.reserve(2 * kMaxToken + 32);
  }
  void move(int16_t x, int16_t y) { point(x, y, " m\r\n"); }
  void line(int16_t x, int16_t y) { point(x, y, " l\r\n"); }
  void lineWidth(std::optional<int16_t> speed) {
    const uint16_t w = static_cast<uint16_t>(wrapU16(10 * static_cast<long long>(wrapU16(speed.value_or(0)))) / 3);
    block_.startLine();
    block_.text("cpt st m\r\n");
    block_.number(w);
    block_.text(" setlinewidth\r\n");
  }
  void textSize(int16_t) {
    block_.startLine();
    block_.text("font0 sf\r\n");
  }
  void text(std::string_view text) {
    textLine_.assign("cpt st m\r\n(");
    appendEscapedText(textLine_, text);
    textLine_ += ") show\r\n";
    block_.line(textLine_);
  }
  void end() { block_.flush(); }

 private:
  void point(int16_t lx, int16_t ly, std::string_view op) {
    const int16_t x = wrap16(milsOfLips(lx, frame_.milsPerLipsX) + frame::kMilsLeft);
    const int16_t y = wrap16(frame::kMilsTop - milsOfLips(wrap16(ly - frame::kTopPixels), frame_.milsPerLipsY));
    block_.startLine();
    block_.number(x);
    block_.text(" ");
    block_.number(y);
    block_.text(op);
  }
  const PixelFrame& frame_;
  SectionBlock block_;
  std::string textLine_;
};

}  // namespace

void translateLipsBody(const Document& doc, OutputFile& out) {
  TranslationHandler translation(doc.frame, out);
  readBody(doc.graph, translation);
}

}  // namespace tl
