// Build-time converter: turns the Hershey simplex sans-serif font (.jhf) and
// the three PC console fonts (.psf, version 1 or 2, with a Unicode table)
// into C++ tables, so the program reads no font file at run time.
//   embed_fonts FUTURAL.jhf VGA8.psf VGA14.psf VGA16.psf OUT.cpp
// Stroke units: Hershey units, u right from the glyph's left side, v up from
// the baseline. Console glyphs: code page 437 order, one byte per row.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unicode of each code page 437 character (0 and the control codes as the
// PC shows them).
const uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kBaselineY = 9;  // Hershey y of the baseline ('[' - 'R'); y grows downward there

bool fail(const std::string& msg) {
  std::fprintf(stderr, "embed_fonts: %s\n", msg.c_str());
  return false;
}

bool readWhole(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot open ") + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

struct Segment {
  int u1, v1, u2, v2;
};
struct Glyph {
  int first = 0, count = 0, advance = 0;
};

// Reads the .jhf records: 5 columns of number, 3 of vertex count, then pairs
// of letters (value = letter - 'R'); the first pair is the left and right
// side, " R" lifts the pen. A record may run over several lines.
bool parseHershey(const std::string& text, std::vector<Glyph>& glyphs, std::vector<Segment>& segs) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  size_t li = 0;
  for (int ch = kFirstChar; ch <= kLastChar; ++ch) {
    while (li < lines.size() && lines[li].size() < 8) ++li;
    if (li >= lines.size()) return fail("Hershey font ends before character " + std::to_string(ch));
    std::string rec = lines[li++];
    int count = std::atoi(rec.substr(5, 3).c_str());
    if (count < 1) return fail("bad vertex count for character " + std::to_string(ch));
    std::string pairs = rec.substr(8);
    while (static_cast<int>(pairs.size()) < 2 * count && li < lines.size()) pairs += lines[li++];
    if (static_cast<int>(pairs.size()) < 2 * count) return fail("short record for character " + std::to_string(ch));
    int left = pairs[0] - 'R', right = pairs[1] - 'R';
    Glyph g;
    g.first = static_cast<int>(segs.size());
    g.advance = right - left;
    bool penDown = false;
    int pu = 0, pv = 0;
    bool lone = false;  // a single point so far in this stroke
    for (int i = 1; i < count; ++i) {
      char a = pairs[2 * i], b = pairs[2 * i + 1];
      if (a == ' ' && b == 'R') {
        if (lone) segs.push_back({pu, pv, pu, pv});
        penDown = false;
        lone = false;
        continue;
      }
      int u = (a - 'R') - left, v = kBaselineY - (b - 'R');
      if (u < -127 || u > 127 || v < -127 || v > 127) return fail("coordinate out of range");
      if (penDown) {
        segs.push_back({pu, pv, u, v});
        lone = false;
      } else {
        lone = true;
      }
      penDown = true;
      pu = u;
      pv = v;
    }
    if (lone) segs.push_back({pu, pv, pu, pv});
    g.count = static_cast<int>(segs.size()) - g.first;
    glyphs.push_back(g);
  }
  return true;
}

uint32_t le32(const std::string& d, size_t at) {
  return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8 |
         static_cast<uint8_t>(d[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}

// Decodes one UTF-8 character at d[i]; advances i. Returns 0xFFFFFFFF on a bad byte.
uint32_t utf8At(const std::string& d, size_t& i, size_t end) {
  uint8_t c = static_cast<uint8_t>(d[i++]);
  int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return 0xFFFFFFFF;
  uint32_t cp = more == 0 ? c : c & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    if (i >= end) return 0xFFFFFFFF;
    cp = cp << 6 | (static_cast<uint8_t>(d[i++]) & 0x3F);
  }
  return cp;
}

// Reads a PSF font of width 8 and the given height into 256 glyphs in code
// page 437 order. Code points the font lacks get the '?' glyph (code 0 a blank).
bool parsePsf(const std::string& d, int height, std::vector<uint8_t>& out, const char* path) {
  std::string name(path);
  size_t glyphCount = 0, charSize = 0, glyphsAt = 0;
  bool hasTable = false;
  bool v2 = false;
  if (d.size() >= 4 && static_cast<uint8_t>(d[0]) == 0x36 && static_cast<uint8_t>(d[1]) == 0x04) {
    uint8_t mode = static_cast<uint8_t>(d[2]);
    glyphCount = (mode & 1) ? 512 : 256;
    hasTable = (mode & 6) != 0;
    charSize = static_cast<uint8_t>(d[3]);
    glyphsAt = 4;
    if (static_cast<int>(charSize) != height) return fail(name + ": height is not " + std::to_string(height));
  } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572) {
    v2 = true;
    glyphsAt = le32(d, 8);
    hasTable = (le32(d, 12) & 1) != 0;
    glyphCount = le32(d, 16);
    charSize = le32(d, 20);
    if (le32(d, 24) != static_cast<uint32_t>(height) || le32(d, 28) != 8 || charSize != static_cast<size_t>(height))
      return fail(name + ": not an 8 x " + std::to_string(height) + " font");
  } else {
    return fail(name + ": not a PSF font");
  }
  size_t tableAt = glyphsAt + glyphCount * charSize;
  if (d.size() < tableAt) return fail(name + ": truncated");
  std::map<uint32_t, size_t> byCode;
  if (hasTable) {
    size_t i = tableAt, g = 0;
    while (i < d.size() && g < glyphCount) {
      if (!v2) {
        if (i + 1 >= d.size()) break;
        uint16_t u = static_cast<uint16_t>(static_cast<uint8_t>(d[i]) | static_cast<uint8_t>(d[i + 1]) << 8);
        i += 2;
        if (u == 0xFFFF) {
          ++g;
        } else if (u == 0xFFFE) {
          // Sequences of combining characters follow up to the terminator; skip them.
          while (i + 1 < d.size() &&
                 !(static_cast<uint8_t>(d[i]) == 0xFF && static_cast<uint8_t>(d[i + 1]) == 0xFF))
            i += 2;
        } else {
          byCode.emplace(u, g);
        }
      } else {
        uint8_t c = static_cast<uint8_t>(d[i]);
        if (c == 0xFF) {
          ++g;
          ++i;
        } else if (c == 0xFE) {
          while (i < d.size() && static_cast<uint8_t>(d[i]) != 0xFF) ++i;
        } else {
          uint32_t cp = utf8At(d, i, d.size());
          if (cp != 0xFFFFFFFF) byCode.emplace(cp, g);
        }
      }
    }
  } else {
    for (size_t g = 0; g < glyphCount && g < 256; ++g) byCode.emplace(kCp437[g], g);
  }
  out.assign(256 * static_cast<size_t>(height), 0);
  auto question = byCode.find('?');
  for (int ch = 0; ch < 256; ++ch) {
    auto it = byCode.find(kCp437[ch]);
    if (it == byCode.end()) {
      if (ch == 0 || question == byCode.end()) continue;
      it = question;
    }
    for (int r = 0; r < height; ++r) out[ch * height + r] = static_cast<uint8_t>(d[glyphsAt + it->second * charSize + r]);
  }
  return true;
}

void emitBytes(std::ostringstream& o, const char* name, const std::vector<uint8_t>& bytes, int height) {
  o << "const uint8_t " << name << "[256 * " << height << "] = {\n";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) o << "    ";
    o << static_cast<int>(bytes[i]) << ",";
    o << ((i % 16 == 15) ? "\n" : " ");
  }
  o << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: embed_fonts FUTURAL.jhf VGA8.psf VGA14.psf VGA16.psf OUT.cpp\n");
    return 2;
  }
  std::string hershey;
  if (!readWhole(argv[1], hershey)) return 1;
  std::vector<Glyph> glyphs;
  std::vector<Segment> segs;
  if (!parseHershey(hershey, glyphs, segs)) return 1;

  const int heights[3] = {8, 14, 16};
  std::vector<uint8_t> console[3];
  for (int k = 0; k < 3; ++k) {
    std::string psf;
    if (!readWhole(argv[2 + k], psf)) return 1;
    if (!parsePsf(psf, heights[k], console[k], argv[2 + k])) return 1;
  }

  std::ostringstream o;
  o << "// Generated by tools/embed_fonts from " << argv[1] << " and the PC console fonts. Do not edit.\n";
  o << "#include \"platform/ConsoleFont.h\"\n#include \"platform/StrokeFont.h\"\n\nnamespace tl {\n\n";
  o << "const StrokeGlyph kStrokeGlyphs[kStrokeGlyphCount] = {\n";
  for (const Glyph& g : glyphs) o << "    {" << g.first << ", " << g.count << ", " << g.advance << "},\n";
  o << "};\n\nconst StrokeSegment kStrokeSegments[] = {\n";
  for (const Segment& s : segs) o << "    {" << s.u1 << ", " << s.v1 << ", " << s.u2 << ", " << s.v2 << "},\n";
  o << "};\n\n";
  emitBytes(o, "kConsoleFont8", console[0], 8);
  emitBytes(o, "kConsoleFont14", console[1], 14);
  emitBytes(o, "kConsoleFont16", console[2], 16);
  o << "}  // namespace tl\n";

  std::FILE* f = std::fopen(argv[5], "wb");
  if (!f) {
    fail(std::string("cannot create ") + argv[5]);
    return 1;
  }
  std::string text = o.str();
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::remove(argv[5]);
    fail(std::string("cannot write ") + argv[5]);
    return 1;
  }
  return 0;
}
