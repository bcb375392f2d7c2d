// Graph files of a chosen size for benchmarks, fuzz seeds and tests. LIPS
// bodies use LIPS units (300 per inch, y down) within a 10 by 8 inch area;
// PostScript bodies use page mils (y up) behind a 0.072 scale. Lines end in
// CR LF; the body mixes line commands and strings. The size is met exactly
// by a run of spaces (delimiters) in front of the file's closing lines.
#include "GraphGen.h"

#include <random>
#include <string>

namespace tl::gen {

namespace {

constexpr const char* kEol = "\r\n";

class BodyWriter {
 public:
  BodyWriter(Family family, unsigned seed) : family_(family), rng_(seed) {}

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
    static constexpr const char* kWords[] = {"Time (s)", "Flux", "Peak A", "log N", "Run 12", "Mass, kg", "0.5"};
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

std::string makeGraph(Family family, size_t size, unsigned seed) {
  const bool lips = family != Family::PostScript;
  std::string out = lips ? lipsHeader(family) : psHeader();
  const std::string trailer = lips ? lipsTrailer() : psTrailer();
  BodyWriter body(family, seed);
  // Room for the trailer and the CR LF that closes the padding run.
  const size_t reserve = trailer.size() + 2;
  for (;;) {
    std::string group = body.nextGroup();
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
