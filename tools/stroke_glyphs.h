// Build-time part of embed_fonts: reads Hershey .jhf fonts and composes the
// stroked font's Latin-1 characters 160 to 255 from the recipes in
// tools/latin1-strokes.txt. Units are Hershey font units: x grows to the
// right from the glyph's centre (the Hershey origin), v grows upward from
// the baseline.
#pragma once
#include <string>
#include <vector>

namespace fonts {

struct Segment {
  int x1, v1, x2, v2;  // a stroke of one point has equal ends (a dot)
};

struct HersheyGlyph {
  bool present = false;
  int left = 0, right = 0;  // sides; the advance is right - left
  std::vector<Segment> segments;
};

// The glyphs of one .jhf file, for the characters 32 to 126 in order; false
// with a reason on stderr when the file cannot be read or parsed.
bool readHershey(const std::string& path, std::vector<HersheyGlyph>& glyphs);

// Reads the recipes and composes the glyphs of 160 to 255 (index code - 160).
// Sets named in the recipes ("futural", "mathlow", ...) are read from
// hersheyDir. False with a reason on stderr.
bool composeLatin1(const std::string& recipePath, const std::string& hersheyDir,
                   std::vector<HersheyGlyph>& latin1);

}  // namespace fonts
