// The stroked sans-serif font (Hershey simplex sans-serif, "futural"), turned
// into tables at build time by tools/embed_fonts, with the Latin-1 letters and
// symbols composed from Hershey glyphs, accents and strokes of our own
// (tools/latin1-strokes.txt). Units are Hershey font units: u grows to the
// right from the glyph's left side, v grows upward from the baseline.
// Characters 32 to 126 and 160 to 255.
#pragma once
#include <cstdint>

namespace tl {

// One pen stroke; a stroke of one point has equal ends (a dot).
struct StrokeSegment {
  int8_t u1, v1, u2, v2;
};

struct StrokeGlyph {
  uint16_t first;  // index of its first segment in kStrokeSegments
  uint16_t count;
  uint8_t advance;  // pen movement to the next character
};

constexpr int kStrokeFirstChar = 32;
constexpr int kStrokeLastAscii = 126;
constexpr int kStrokeFirstLatin1 = 160;
constexpr int kStrokeLastChar = 255;
// The table runs from 32 to 255; 127 to 159 are empty entries.
constexpr int kStrokeGlyphCount = kStrokeLastChar - kStrokeFirstChar + 1;
// Height of a capital M above the baseline.
constexpr int kStrokeCapHeight = 21;

extern const StrokeGlyph kStrokeGlyphs[kStrokeGlyphCount];
extern const int kStrokeSegmentCount;
extern const StrokeSegment kStrokeSegments[];

// The glyph of a byte, or nullptr for bytes the font lacks (they advance like a space).
inline const StrokeGlyph* strokeGlyph(uint8_t ch) {
  if (ch < kStrokeFirstChar || (ch > kStrokeLastAscii && ch < kStrokeFirstLatin1)) return nullptr;
  return &kStrokeGlyphs[ch - kStrokeFirstChar];
}

}  // namespace tl
