// Graph files of a chosen size for benchmarks, fuzz seeds and tests. LIPS
// bodies use LIPS units (300 per inch, y down) within a 10 by 8 inch area;
// PostScript bodies use page mils (y up) behind a 0.072 scale; both are
// drawn from page mils of a 10 by 7.5 inch area. Lines end in
// CR LF; the body mixes line commands and strings. The size is met exactly
// by a run of spaces (delimiters) in front of the file's closing lines.
#include "GraphGen.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace tl::gen {

namespace {

constexpr const char* kEol = "\r\n";

// Writes commands of one family. Coordinates given to it are page mils with
// y up inside a 10 by 7.5 inch area; LIPS output converts them to LIPS units
// (0.3 per mil) with y down.
class CommandWriter {
 public:
  explicit CommandWriter(Family family) : family_(family) {}

  bool lips() const { return family_ != Family::PostScript; }

  std::string moveTo(int x, int y) const {
    if (lips()) return "MAP " + std::to_string(lipsX(x)) + "," + std::to_string(lipsY(y)) + ";" + kEol;
    return std::to_string(x) + " " + std::to_string(y) + " m" + kEol;
  }
  std::string lineTo(int x, int y) const {
    if (lips()) return "DAP " + std::to_string(lipsX(x)) + "," + std::to_string(lipsY(y)) + ";" + kEol;
    return std::to_string(x) + " " + std::to_string(y) + " l" + kEol;
  }
  std::string stroke() const { return lips() ? std::string() : std::string("stroke") + kEol; }
  // Thin (1) or thick (3) lines.
  std::string width(int weight) const {
    if (lips()) return "SPD " + std::to_string(weight == 3 ? 5 : 2) + ";" + kEol;
    return std::to_string(weight * 10) + " setlinewidth" + kEol;
  }
  std::string text(int x, int y, const std::string& word) const {
    if (lips()) return "FONT 3;" + std::string(kEol) + moveTo(x, y) + "TEXT\"" + word + "\";" + kEol;
    std::string escaped;
    for (char c : word) {
      if (c == '(' || c == ')' || c == '\\') escaped.push_back('\\');
      escaped.push_back(c);
    }
    return moveTo(x, y) + "(" + escaped + ") show" + kEol;
  }

 private:
  static int lipsX(int x) { return x * 3 / 10; }
  static int lipsY(int y) { return 2400 - y * 3 / 10; }
  Family family_;
};

constexpr const char* kWords[] = {"Time (s)", "Flux", "Peak A", "log N", "Run 12", "Mass, kg", "0.5"};

// Strokes between random points of the whole page, in the family's own units.
class RandomLinesWriter {
 public:
  RandomLinesWriter(Family family, unsigned seed) : family_(family), rng_(seed) {}

  // One command group of the family: a stroke of a few lines, or a text.
  std::string nextGroup() {
    std::string out;
    const int kind = pick(0, 9);
    if (kind == 0) return text();
    if (kind == 1) return width();
    out += moveTo(pick(0, xMax()), pick(0, yMax()));
    const int segments = pick(1, 6);
    for (int i = 0; i < segments; ++i) out += lineTo(pick(0, xMax()), pick(0, yMax()));
    if (family_ == Family::PostScript) out += std::string("stroke") + kEol;
    return out;
  }

 private:
  bool lips() const { return family_ != Family::PostScript; }
  int xMax() const { return lips() ? 3000 : 10000; }
  int yMax() const { return lips() ? 2400 : 7500; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string moveTo(int x, int y) {
    if (lips()) return "MAP " + std::to_string(x) + "," + std::to_string(y) + ";" + kEol;
    return std::to_string(x) + " " + std::to_string(y) + " m" + kEol;
  }
  std::string lineTo(int x, int y) {
    if (lips()) return "DAP " + std::to_string(x) + "," + std::to_string(y) + ";" + kEol;
    return std::to_string(x) + " " + std::to_string(y) + " l" + kEol;
  }
  std::string width() {
    if (lips()) return "SPD " + std::to_string(pick(1, 5)) + ";" + kEol;
    return std::to_string(pick(1, 3) * 10) + " setlinewidth" + kEol;
  }
  std::string text() {
    std::string word = kWords[pick(0, 6)];
    if (lips()) return "FONT 3;" + std::string(kEol) + moveTo(pick(0, xMax()), pick(0, yMax())) + "TEXT\"" + word + "\";" + kEol;
    std::string escaped;
    for (char c : word) {
      if (c == '(' || c == ')' || c == '\\') escaped.push_back('\\');
      escaped.push_back(c);
    }
    return moveTo(pick(0, xMax()), pick(0, yMax())) + "(" + escaped + ") show" + kEol;
  }

  Family family_;
  std::mt19937 rng_;
};

// A plot as the plotting program draws it: frame, ticks with their labels,
// grid lines and axis titles first, then data curves until the size is met.
class PlotWriter {
 public:
  PlotWriter(Family family, unsigned seed) : cmd_(family), rng_(seed) {}

  std::string nextGroup() {
    if (step_ == 0) {
      ++step_;
      return frame();
    }
    if (step_ <= kXTicks + kYTicks) return tick(step_++ - 1);
    if (step_ <= kXTicks + kYTicks + kGridLines) return gridLine(step_++ - kXTicks - kYTicks - 1);
    if (step_ == kXTicks + kYTicks + kGridLines + 1) {
      ++step_;
      return cmd_.text(4200, 300, "Time (s)") + cmd_.text(150, 3600, "Flux") + cmd_.text(3600, 7100, "Run 12 spectrum");
    }
    return curvePiece();
  }

 private:
  static constexpr int kLeft = 1000, kRight = 9000, kBottom = 1000, kTop = 6500;
  static constexpr int kXTicks = 11, kYTicks = 9, kGridLines = 4;
  static constexpr int kPointsPerStroke = 24;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string frame() {
    return cmd_.width(3) + cmd_.moveTo(kLeft, kBottom) + cmd_.lineTo(kRight, kBottom) + cmd_.lineTo(kRight, kTop) +
           cmd_.lineTo(kLeft, kTop) + cmd_.lineTo(kLeft, kBottom) + cmd_.stroke() + cmd_.width(1);
  }

  // A tick mark pointing into the frame and its value below or left of it.
  std::string tick(int i) {
    std::string value;
    if (i < kXTicks) {
      const int x = kLeft + i * (kRight - kLeft) / (kXTicks - 1);
      value = std::to_string(i * 5);
      return cmd_.moveTo(x, kBottom) + cmd_.lineTo(x, kBottom + 120) + cmd_.stroke() +
             cmd_.text(x - 60 * static_cast<int>(value.size()), kBottom - 250, value);
    }
    i -= kXTicks;
    const int y = kBottom + i * (kTop - kBottom) / (kYTicks - 1);
    value = i == 0 ? "0" : "0." + std::to_string(i);
    return cmd_.moveTo(kLeft, y) + cmd_.lineTo(kLeft + 120, y) + cmd_.stroke() + cmd_.text(kLeft - 350, y - 60, value);
  }

  std::string gridLine(int i) {
    const int y = kBottom + (i + 1) * (kTop - kBottom) / (kGridLines + 1);
    return cmd_.moveTo(kLeft, y) + cmd_.lineTo(kRight, y) + cmd_.stroke();
  }

  // The next stroke of the current curve: up to kPointsPerStroke points a few
  // screen pixels apart (25 to 70 mils across, a smooth wave with noise up
  // and down). A new curve starts at the left with its legend text; every
  // third curve is thick.
  std::string curvePiece() {
    std::string out;
    if (x_ >= kRight) {
      ++curve_;
      x_ = kLeft;
      base_ = pick(kBottom + 800, kTop - 800);
      amplitude_ = pick(200, 900);
      period_ = pick(1500, 5000);
      phase_ = pick(0, 6283);
      out += cmd_.width(curve_ % 3 == 2 ? 3 : 1);
      out += cmd_.text(kRight + 100, yAt(kRight), kWords[pick(0, 6)]);
      y_ = yAt(x_);
    }
    out += cmd_.moveTo(x_, y_);
    for (int i = 0; i < kPointsPerStroke && x_ < kRight; ++i) {
      x_ = std::min(kRight, x_ + pick(25, 70));
      y_ = std::clamp(yAt(x_) + pick(-40, 40), kBottom, kTop);
      out += cmd_.lineTo(x_, y_);
    }
    return out + cmd_.stroke();
  }

  int yAt(int x) const {
    const double t = (x - kLeft) * 6.283185307179586 / period_ + phase_ / 1000.0;
    return std::clamp(base_ + static_cast<int>(std::lround(amplitude_ * std::sin(t))), kBottom, kTop);
  }

  CommandWriter cmd_;
  std::mt19937 rng_;
  int step_ = 0;
  int curve_ = -1;
  int x_ = kRight, y_ = 0;
  int base_ = 0, amplitude_ = 0, period_ = 1, phase_ = 0;
};

std::string lipsHeader(Family family) {
  std::string h = std::string("(O]") + kEol + "VDM," + (family == Family::Lips ? "DAM" : "DTF") + ";" + kEol;
  if (family == Family::MarksmithLips) {
    // Font definitions and two labels in front of the graph body.
    h += std::string("GENF 1,\"TIMES1\",24;") + kEol;
    h += std::string("GENF 4,\"HELVB4\",18;") + kEol;
    h += std::string("FONT 4;") + kEol + "MAP 900,450;" + kEol + "TEXT\"Spectrum\";" + kEol;
    h += std::string("FONT 1;") + kEol + "MAP 1800,2100;" + kEol + "TEXT\"Fig. 3\";" + kEol;
    h += std::string("FONT 2;") + kEol;
  }
  return h + "SPD 2;" + kEol;
}

std::string lipsTrailer() { return std::string("EXIT;") + kEol + "\x0c"; }

std::string psHeader() {
  std::string h;
  for (const char* line : {"%!PS-Adobe-2.0", "%%Title: ORRERYPS GRAPH", "%%Creator: ORRERYPS", "%%BoundingBox: 0 0 612 792",
                           "%%Pages: 1", "%%EndComments", "/inch {72 mul} def", "/m {moveto} def", "/l {lineto} def",
                           "/setorigin { 7.375 inch 1.5 inch translate  % move to starting point",
                           "             90 rotate                      % landscape",
                           "             0 0 m  } def                   % move to new origin", "%%EndProlog", "save",
                           "setorigin", "0.072 0.072 scale", "/Helvetica findfont 181 scalefont setfont", "1 setlinejoin",
                           "%%EndSetup", "%StartGraph"}) {
    h += line;
    h += kEol;
  }
  return h;
}

std::string psTrailer() {
  std::string t;
  for (const char* line : {"stroke", "%EndGraph", "%StartLabels", "%EndLabels", "showpage", "restore", "%%Trailer"}) {
    t += line;
    t += kEol;
  }
  return t + "\x04";
}

}  // namespace

std::string makeGraph(Family family, size_t size, unsigned seed, Shape shape) {
  const bool lips = family != Family::PostScript;
  std::string out = lips ? lipsHeader(family) : psHeader();
  const std::string trailer = lips ? lipsTrailer() : psTrailer();
  RandomLinesWriter randomLines(family, seed);
  PlotWriter plot(family, seed);
  // Room for the trailer and the CR LF that closes the padding run.
  const size_t reserve = trailer.size() + 2;
  for (;;) {
    std::string group = shape == Shape::Plot ? plot.nextGroup() : randomLines.nextGroup();
    if (out.size() + group.size() + reserve > size) break;
    out += group;
  }
  if (out.size() + reserve <= size) {
    out.append(size - out.size() - reserve, ' ');
    out += kEol;
  }
  return out + trailer;
}

}  // namespace tl::gen
