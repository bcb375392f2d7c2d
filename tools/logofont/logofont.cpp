// logofont: turns readable glyph outlines (orvel.outlines) into the glyph
// statements of the OrvelLogo Type 3 font: one "Encoding CODE /NAME put" line
// and one "CharDefs /NAME {<HEX>{UCS}forall } put" statement per code, the
// hexadecimal string broken into lines of at most 72 characters.
//
// Byte-code: 0..199 push b-100; 200..232 add (b-216)*100 to the number on
// top; 233 rmoveto, 234 rlineto, 235 rcurveto, 238 Cache, 245 Fill, 252 Cp.
// Outline coordinates are absolute font units (1000 to the em, y up); the
// tool makes them relative. After Cache and after Cp the current point is 0 0.
//
// Usage: logofont OUTLINES [--cpp]   (--cpp writes C++ string literals)
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxLine = 72;

// One outline glyph: codes lists every character code it is encoded under, program holds the
// relative outline bytes from readOutlines, and the box starts inverted so the first point sets
// all four sides.
struct Glyph {
  std::string name;
  int width = 0;
  std::vector<int> codes;
  std::vector<unsigned char> program;  // outline bytes after Cache
  int llx = INT_MAX, lly = INT_MAX, urx = INT_MIN, ury = INT_MIN;
};

[[noreturn]] void fail(const std::string& why, int lineNo) {
  std::cerr << "logofont: line " << lineNo << ": " << why << "\n";
  std::exit(1);
}

// Encodes n as one push byte for the remainder 0..99 plus, when needed, one add byte for the
// hundreds; e.g. -250 gives q -3 and r 50, so bytes 150 and 213, which decode as 50 +
// (213-216)*100.
void pushNumber(std::vector<unsigned char>& out, int n, int lineNo) {
  if (n < -1700 || n > 1699) fail("number out of range: " + std::to_string(n), lineNo);
  int q = n >= 0 ? n / 100 : -((-n + 99) / 100);  // floor division
  int r = n - q * 100;                            // 0..99
  // Add bytes reach only -16 hundreds, so -1700 keeps q at -16 and pushes r -100 as byte 0, giving
  // -100 - 1600.
  if (q < -16) {
    q = -16;
    r = n + 1600;
  }
  out.push_back(static_cast<unsigned char>(r + 100));
  if (q != 0) out.push_back(static_cast<unsigned char>(216 + q));
}

void widen(Glyph& g, int x, int y) {
  g.llx = std::min(g.llx, x);
  g.lly = std::min(g.lly, y);
  g.urx = std::max(g.urx, x);
  g.ury = std::max(g.ury, y);
}

// Parses the outlines line by line, keeping the absolute current point in cx, cy so that each
// coordinate becomes a delta; every error exits through fail with the line number.
std::vector<Glyph> readOutlines(std::istream& in) {
  std::vector<Glyph> glyphs;
  Glyph* g = nullptr;
  int cx = 0, cy = 0;
  bool open = false;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ss(line);
    std::string op;
    if (!(ss >> op)) continue;
    std::vector<int> v;
    if (op == "glyph") {
      if (g) fail("glyph inside glyph", lineNo);
      glyphs.emplace_back();
      // The pointer stays valid because glyphs only grows here, and only while g is null.
      g = &glyphs.back();
      if (!(ss >> g->name >> g->width)) fail("glyph NAME WIDTH CODE...", lineNo);
      for (int c; ss >> c;) g->codes.push_back(c);
      if (g->codes.empty()) fail("glyph without codes", lineNo);
      cx = cy = 0;
      continue;
    }
    if (!g) fail("outside a glyph: " + op, lineNo);
    if (op == "end") {
      if (open) fail("contour not closed", lineNo);
      g->program.push_back(245);  // Fill
      g = nullptr;
      continue;
    }
    // Reading stops at the first non-number; need then rejects any count other than the
    // operator's.
    for (int n; ss >> n;) v.push_back(n);
    auto need = [&](size_t n) {
      if (v.size() != n) fail(op + " needs " + std::to_string(n) + " numbers", lineNo);
    };
    if (op == "M") {
      need(2);
      if (open) fail("M inside an open contour", lineNo);
      pushNumber(g->program, v[0] - cx, lineNo);
      pushNumber(g->program, v[1] - cy, lineNo);
      g->program.push_back(233);
      open = true;
    } else if (op == "L") {
      need(2);
      pushNumber(g->program, v[0] - cx, lineNo);
      pushNumber(g->program, v[1] - cy, lineNo);
      g->program.push_back(234);
    } else if (op == "C") {
      need(6);
      for (int i = 0; i < 6; i += 2) {
        pushNumber(g->program, v[i] - cx, lineNo);
        pushNumber(g->program, v[i + 1] - cy, lineNo);
        // All three curve points, control points included, widen the box.
        widen(*g, v[i], v[i + 1]);
      }
      g->program.push_back(235);
    } else if (op == "Z") {
      need(0);
      if (!open) fail("Z without a contour", lineNo);
      g->program.push_back(252);  // Cp: closepath, then 0 0 moveto
      open = false;
      cx = cy = 0;
      continue;
    } else {
      fail("unknown operator " + op, lineNo);
    }
    // L and C before any M, or after a Z, stop here; M has just set open.
    if (!open) fail("drawing outside a contour", lineNo);
    // For every drawing operator the last pair is the end point, which becomes the new current
    // point.
    cx = v[v.size() - 2];
    cy = v[v.size() - 1];
    widen(*g, cx, cy);
  }
  if (g) fail("glyph not ended", lineNo);
  return glyphs;
}

std::string hexProgram(const Glyph& g) {
  std::vector<unsigned char> bytes;
  for (int n : {g.width, 0, g.llx, g.lly, g.urx, g.ury}) pushNumber(bytes, n, 0);
  bytes.push_back(238);  // Cache
  bytes.insert(bytes.end(), g.program.begin(), g.program.end());
  std::string hex;
  for (unsigned char b : bytes) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  return hex;
}

// A one-character name stands for its own code, or its lowercase form for the lowercase code; any
// other code gets NAME.altN, e.g. glyph A with codes 65 97 201 yields A, a and A.alt1.
std::string nameFor(const Glyph& g, int code, int& alternates) {
  std::string lower = g.name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (g.name.size() == 1 && code == static_cast<unsigned char>(g.name[0])) return g.name;
  if (lower.size() == 1 && code == static_cast<unsigned char>(lower[0])) return lower;
  return g.name + ".alt" + std::to_string(++alternates);
}

// Emits one Encoding line and one CharDefs statement per code, reusing the glyph's hex; the prefix
// counts toward the 72 characters, and the closing text takes its own line when it would overflow.
std::vector<std::string> glyphLines(const std::vector<Glyph>& glyphs) {
  std::vector<std::string> lines;
  for (const Glyph& g : glyphs) {
    std::string hex = hexProgram(g);
    int alternates = 0;
    for (int code : g.codes) {
      std::string name = nameFor(g, code, alternates);
      lines.push_back("Encoding " + std::to_string(code) + " /" + name + " put");
      std::string line = "CharDefs /" + name + " {<";
      for (char c : hex) {
        if (line.size() == kMaxLine) {
          lines.push_back(line);
          line.clear();
        }
        line += c;
      }
      const std::string close = ">{UCS}forall } put";
      if (line.size() + close.size() <= kMaxLine) {
        lines.push_back(line + close);
      } else {
        lines.push_back(line);
        lines.push_back(close);
      }
    }
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: logofont OUTLINES [--cpp]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "logofont: cannot read " << argv[1] << "\n";
    return 1;
  }
  bool cpp = argc > 2 && std::string(argv[2]) == "--cpp";
  auto glyphs = readOutlines(in);
  // The name, width and box go to stderr, so stdout carries only the glyph lines.
  for (const Glyph& g : glyphs)
    std::cerr << g.name << ": width " << g.width << ", box " << g.llx << " " << g.lly << " " << g.urx << " "
              << g.ury << "\n";
  for (const std::string& l : glyphLines(glyphs)) {
    if (cpp)
      std::cout << "    \"" << l << "\",\n";
    else
      std::cout << l << "\n";
  }
  std::cout.flush();
  // A failed write leaves cout failed, giving exit status 1.
  return std::cout ? 0 : 1;
}
