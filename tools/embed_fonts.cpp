// Build-time converter: turns the Hershey simplex sans-serif font (.jhf), the
// Latin-1 recipes (tools/latin1-strokes.txt, composed from that font and the
// Hershey sets beside it) and the three PC console fonts (.psf, version 1 or
// 2, with a Unicode table) into C++ tables, so the program reads no font file
// at run time.
//   embed_fonts FUTURAL.jhf LATIN1.txt VGA8.psf VGA14.psf VGA16.psf OUT.cpp
// Stroke units: Hershey units, u right from the glyph's left side, v up from
// the baseline; characters 32 to 126 and 160 to 255. Console glyphs: code
// page 437 order and Latin-1 order, one byte per row.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stroke_glyphs.h"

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
constexpr int kLastAscii = 126;
constexpr int kFirstLatin1 = 160;
constexpr int kLastChar = 255;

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

// Unicode of a byte of label text: Latin-1 from the space on; the control
// codes (0 to 31, 127 to 159) keep the glyphs the PC shows for them.
uint32_t latin1Code(int ch) { return (ch >= 32 && ch < 127) || ch >= 160 ? static_cast<uint32_t>(ch) : kCp437[ch]; }

// Reads a PSF font of width 8 and the given height into two sets of 256
// glyphs: code page 437 order and Latin-1 order. Code points the font lacks
// get the '?' glyph (code 0 a blank).
bool parsePsf(const std::string& d, int height, std::vector<uint8_t>& out, std::vector<uint8_t>& latin1,
              const char* path) {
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
  auto question = byCode.find('?');
  auto fill = [&](std::vector<uint8_t>& table, uint32_t (*unicodeOf)(int)) {
    table.assign(256 * static_cast<size_t>(height), 0);
    for (int ch = 0; ch < 256; ++ch) {
      auto it = byCode.find(unicodeOf(ch));
      if (it == byCode.end()) {
        if (ch == 0 || question == byCode.end()) continue;
        it = question;
      }
      for (int r = 0; r < height; ++r)
        table[ch * height + r] = static_cast<uint8_t>(d[glyphsAt + it->second * charSize + r]);
    }
  };
  fill(out, [](int ch) { return static_cast<uint32_t>(kCp437[ch]); });
  fill(latin1, latin1Code);
  return true;
}

void emitGlyph(std::ostringstream& o, const fonts::HersheyGlyph& g, int& first,
               std::vector<fonts::Segment>& segments) {
  const int count = g.present ? static_cast<int>(g.segments.size()) : 0;
  o << "    {" << first << ", " << count << ", " << (g.present ? g.right - g.left : 0) << "},\n";
  first += count;
  if (g.present)
    for (const fonts::Segment& s : g.segments) segments.push_back({s.x1 - g.left, s.v1, s.x2 - g.left, s.v2});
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
  if (argc != 7) {
    std::fprintf(stderr, "usage: embed_fonts FUTURAL.jhf LATIN1.txt VGA8.psf VGA14.psf VGA16.psf OUT.cpp\n");
    return 2;
  }
  const std::string futural = argv[1];
  const size_t slash = futural.find_last_of('/');
  const std::string hersheyDir = slash == std::string::npos ? "." : futural.substr(0, slash);
  std::vector<fonts::HersheyGlyph> ascii, latin1;
  if (!fonts::readHershey(futural, ascii)) return 1;
  if (!fonts::composeLatin1(argv[2], hersheyDir, latin1)) return 1;

  const int heights[3] = {8, 14, 16};
  std::vector<uint8_t> console[3], consoleLatin1[3];
  for (int k = 0; k < 3; ++k) {
    std::string psf;
    if (!readWhole(argv[3 + k], psf)) return 1;
    if (!parsePsf(psf, heights[k], console[k], consoleLatin1[k], argv[3 + k])) return 1;
  }

  std::ostringstream o;
  o << "// Generated by tools/embed_fonts from " << argv[1] << ", " << argv[2]
    << " and the PC console fonts. Do not edit.\n";
  o << "#include \"platform/ConsoleFont.h\"\n#include \"platform/StrokeFont.h\"\n\nnamespace tl {\n\n";
  o << "const StrokeGlyph kStrokeGlyphs[kStrokeGlyphCount] = {\n";
  std::vector<fonts::Segment> segments;
  int first = 0;
  for (int ch = kFirstChar; ch <= kLastChar; ++ch) {
    static const fonts::HersheyGlyph none;
    const fonts::HersheyGlyph& g = ch <= kLastAscii ? ascii[static_cast<size_t>(ch - kFirstChar)]
                                   : ch >= kFirstLatin1 ? latin1[static_cast<size_t>(ch - kFirstLatin1)]
                                                        : none;
    emitGlyph(o, g, first, segments);
  }
  o << "};\n\nconst StrokeSegment kStrokeSegments[] = {\n";
  for (const fonts::Segment& s : segments) {
    for (int v : {s.x1, s.v1, s.x2, s.v2})
      if (v < -127 || v > 127) {
        fail("coordinate out of range");
        return 1;
      }
    o << "    {" << s.x1 << ", " << s.v1 << ", " << s.x2 << ", " << s.v2 << "},\n";
  }
  o << "};\n\nconst int kStrokeSegmentCount = " << segments.size() << ";\n\n";
  emitBytes(o, "kConsoleFont8", console[0], 8);
  emitBytes(o, "kConsoleFont14", console[1], 14);
  emitBytes(o, "kConsoleFont16", console[2], 16);
  emitBytes(o, "kConsoleLatin1Font8", consoleLatin1[0], 8);
  emitBytes(o, "kConsoleLatin1Font14", consoleLatin1[1], 14);
  emitBytes(o, "kConsoleLatin1Font16", consoleLatin1[2], 16);
  o << "}  // namespace tl\n";

  std::FILE* f = std::fopen(argv[6], "wb");
  if (!f) {
    fail(std::string("cannot create ") + argv[6]);
    return 1;
  }
  std::string text = o.str();
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::remove(argv[6]);
    fail(std::string("cannot write ") + argv[6]);
    return 1;
  }
  return 0;
}
