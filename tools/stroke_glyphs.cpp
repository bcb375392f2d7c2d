// Hershey .jhf reading and the composition of the Latin-1 characters of the
// stroked font. A recipe line is a character code and its parts:
//   SET C [scale P] [at X V] [turn K]   the glyph of character C (one byte,
//        or "space") of a Hershey set, scaled to P percent, its origin moved
//        to (X, V), or turned half round (x -> -x, v -> K - v)
//   accent NAME          a defined accent over the glyph so far (a capital's
//        accents sit higher); the cedilla hangs from the baseline
//   lines X,V X,V ... [/ X,V ...]   strokes of our own, "/" lifts the pen
//   circle X V R         a sixteen-sided circle
//   width N              the advance (default: the first glyph's); the
//        glyph's origin is then at N / 2 from its left side
// "accent NAME X,V ..." lines define accents, their v from the accent's foot.
// A token starting with '#' where a part is expected ends the line.
#include "stroke_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace fonts {
namespace {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kBaselineY = 9;       // Hershey y of the baseline ('[' - 'R'); y grows downward there
constexpr int kLowerAccentFoot = 17;  // above the x-height (14)
constexpr int kUpperAccentFoot = 23;  // above the cap height (21)
constexpr int kTallestLowercase = 16;

bool fail(const std::string& msg) {
  std::fprintf(stderr, "embed_fonts: %s\n", msg.c_str());
  return false;
}

bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return true;
}

using Stroke = std::vector<std::pair<int, int>>;

void addStroke(std::vector<Segment>& out, const Stroke& s) {
  if (s.size() == 1) out.push_back({s[0].first, s[0].second, s[0].first, s[0].second});
  for (size_t i = 1; i < s.size(); ++i) out.push_back({s[i - 1].first, s[i - 1].second, s[i].first, s[i].second});
}

// "X,V" tokens up to the next part; "/" starts a new stroke.
bool readStrokes(const std::vector<std::string>& tok, size_t& i, std::vector<Segment>& out) {
  Stroke stroke;
  for (; i < tok.size(); ++i) {
    if (tok[i] == "/") {
      addStroke(out, stroke);
      stroke.clear();
      continue;
    }
    const size_t comma = tok[i].find(',');
    if (comma == std::string::npos) break;
    stroke.push_back({std::atoi(tok[i].substr(0, comma).c_str()), std::atoi(tok[i].substr(comma + 1).c_str())});
  }
  addStroke(out, stroke);
  return true;
}

int roundedScale(int v, int percent) { return static_cast<int>(std::lround(v * percent / 100.0)); }

struct Recipes {
  std::map<std::string, std::vector<HersheyGlyph>> sets;
  std::map<std::string, std::vector<Segment>> accents;
  std::string hersheyDir;

  const std::vector<HersheyGlyph>* set(const std::string& name) {
    auto it = sets.find(name);
    if (it != sets.end()) return &it->second;
    std::vector<HersheyGlyph> glyphs;
    if (!readHershey(hersheyDir + "/" + name + ".jhf", glyphs)) return nullptr;
    return &(sets[name] = std::move(glyphs));
  }
  static bool isSetName(const std::string& w) {
    return w == "futural" || w == "mathlow" || w == "mathupp" || w == "greeks" || w == "symbolic";
  }
  bool compose(const std::vector<std::string>& tok, HersheyGlyph& g, std::string& why);
};

bool Recipes::compose(const std::vector<std::string>& tok, HersheyGlyph& g, std::string& why) {
  bool widthGiven = false, advanceTaken = false;
  for (size_t i = 1; i + 1 < tok.size(); ++i)
    if (tok[i] == "width") {
      const int w = std::atoi(tok[i + 1].c_str());
      g.left = -(w / 2);
      g.right = w - w / 2;
      widthGiven = advanceTaken = true;
    }
  for (size_t i = 1; i < tok.size();) {
    const std::string& w = tok[i++];
    if (w[0] == '#') break;
    if (w == "width") {
      ++i;
    } else if (isSetName(w)) {
      if (i >= tok.size()) return why = "no character after " + w, false;
      const std::string& c = tok[i++];
      const int code = c == "space" ? ' ' : static_cast<unsigned char>(c[0]);
      if ((c.size() != 1 && c != "space") || code < kFirstChar || code > kLastChar)
        return why = "bad character '" + c + "'", false;
      const std::vector<HersheyGlyph>* set = this->set(w);
      if (!set) return why = "no set " + w, false;
      const HersheyGlyph& src = (*set)[static_cast<size_t>(code - kFirstChar)];
      int percent = 100, atX = 0, atV = 0, turn = 0;
      bool turned = false;
      while (i + 1 < tok.size() && (tok[i] == "scale" || tok[i] == "at" || tok[i] == "turn")) {
        if (tok[i] == "scale") percent = std::atoi(tok[i + 1].c_str()), i += 2;
        else if (tok[i] == "turn") turned = true, turn = std::atoi(tok[i + 1].c_str()), i += 2;
        else if (i + 2 < tok.size()) atX = std::atoi(tok[i + 1].c_str()), atV = std::atoi(tok[i + 2].c_str()), i += 3;
        else return why = "'at' needs two numbers", false;
      }
      for (const Segment& s : src.segments) {
        Segment t{roundedScale(s.x1, percent) + atX, roundedScale(s.v1, percent) + atV,
                  roundedScale(s.x2, percent) + atX, roundedScale(s.v2, percent) + atV};
        if (turned) t = {-t.x1, turn - t.v1, -t.x2, turn - t.v2};
        g.segments.push_back(t);
      }
      if (!advanceTaken) {
        g.left = turned ? -src.right : src.left;
        g.right = turned ? -src.left : src.right;
        advanceTaken = true;
      }
    } else if (w == "accent") {
      if (i >= tok.size() || !accents.count(tok[i])) return why = "unknown accent", false;
      const std::string& name = tok[i++];
      int top = -1000;
      for (const Segment& s : g.segments) top = std::max({top, s.v1, s.v2});
      const int foot = name == "cedilla" ? 0 : top > kTallestLowercase ? kUpperAccentFoot : kLowerAccentFoot;
      for (const Segment& s : accents[name]) g.segments.push_back({s.x1, s.v1 + foot, s.x2, s.v2 + foot});
    } else if (w == "lines") {
      readStrokes(tok, i, g.segments);
    } else if (w == "circle") {
      if (i + 2 >= tok.size()) return why = "'circle' needs three numbers", false;
      const int cx = std::atoi(tok[i].c_str()), cv = std::atoi(tok[i + 1].c_str()), r = std::atoi(tok[i + 2].c_str());
      i += 3;
      Stroke ring;
      for (int k = 0; k <= 16; ++k) {
        const double a = k * std::numbers::pi / 8;
        ring.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))), cv + static_cast<int>(std::lround(r * std::sin(a)))});
      }
      addStroke(g.segments, ring);
    } else {
      return why = "unknown part '" + w + "'", false;
    }
  }
  if (!advanceTaken && !widthGiven) return why = "no width", false;
  g.present = true;
  return true;
}

}  // namespace

// The .jhf records: 5 columns of number, 3 of vertex count, then pairs of
// letters (value = letter - 'R'); the first pair is the left and right side,
// " R" lifts the pen. A record may run over several lines.
bool readHershey(const std::string& path, std::vector<HersheyGlyph>& glyphs) {
  std::vector<std::string> lines;
  if (!readLines(path, lines)) return false;
  size_t li = 0;
  for (int ch = kFirstChar; ch <= kLastChar; ++ch) {
    while (li < lines.size() && lines[li].size() < 8) ++li;
    if (li >= lines.size()) return fail(path + " ends before character " + std::to_string(ch));
    std::string rec = lines[li++];
    const int count = std::atoi(rec.substr(5, 3).c_str());
    if (count < 1) return fail("bad vertex count for character " + std::to_string(ch));
    std::string pairs = rec.substr(8);
    while (static_cast<int>(pairs.size()) < 2 * count && li < lines.size()) pairs += lines[li++];
    if (static_cast<int>(pairs.size()) < 2 * count) return fail("short record for character " + std::to_string(ch));
    HersheyGlyph g;
    g.present = true;
    g.left = pairs[0] - 'R';
    g.right = pairs[1] - 'R';
    Stroke stroke;
    for (int i = 1; i < count; ++i) {
      const char a = pairs[2 * i], b = pairs[2 * i + 1];
      if (a == ' ' && b == 'R') {
        addStroke(g.segments, stroke);
        stroke.clear();
        continue;
      }
      stroke.push_back({a - 'R', kBaselineY - (b - 'R')});
    }
    addStroke(g.segments, stroke);
    glyphs.push_back(std::move(g));
  }
  return true;
}

bool composeLatin1(const std::string& recipePath, const std::string& hersheyDir, std::vector<HersheyGlyph>& latin1) {
  std::vector<std::string> lines;
  if (!readLines(recipePath, lines)) return false;
  Recipes r;
  r.hersheyDir = hersheyDir;
  latin1.assign(96, HersheyGlyph{});
  for (size_t n = 0; n < lines.size(); ++n) {
    std::istringstream in(lines[n]);
    std::vector<std::string> tok;
    for (std::string t; in >> t;) tok.push_back(t);
    if (tok.empty() || tok[0][0] == '#') continue;
    const std::string where = recipePath + ":" + std::to_string(n + 1) + ": ";
    if (tok[0] == "accent") {
      if (tok.size() < 3) return fail(where + "an accent needs a name and points");
      size_t i = 2;
      readStrokes(tok, i, r.accents[tok[1]]);
      continue;
    }
    const int code = std::atoi(tok[0].c_str());
    if (code < 160 || code > 255) return fail(where + "code outside 160 to 255");
    std::string why;
    if (!r.compose(tok, latin1[static_cast<size_t>(code - 160)], why)) return fail(where + why);
  }
  for (int code = 160; code <= 255; ++code)
    if (!latin1[static_cast<size_t>(code - 160)].present) return fail("no recipe for " + std::to_string(code));
  return true;
}

}  // namespace fonts
