// The PC console fonts (Debian's Uni2-VGA8, -VGA14 and -VGA16), turned into
// tables at build time by tools/embed_fonts from the fonts' Unicode tables,
// twice: indexed by the PC character set (code page 437), for the program's
// own glyphs such as the block cursor, and by Latin-1, for text. Each glyph
// is 8 pixels across and 8, 14 or 16 rows down, one byte per row from the
// top, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>

namespace tl {

extern const uint8_t kConsoleFont8[256 * 8];
extern const uint8_t kConsoleFont14[256 * 14];
extern const uint8_t kConsoleFont16[256 * 16];
// Latin-1 order; the control codes (0 to 31, 127 to 159) show as on a PC.
extern const uint8_t kConsoleLatin1Font8[256 * 8];
extern const uint8_t kConsoleLatin1Font14[256 * 14];
extern const uint8_t kConsoleLatin1Font16[256 * 16];

// The rows of a PC character for a cell height of 8, 14 or 16 (other heights
// take the nearest smaller font, at least the 8-row one).
inline const uint8_t* consoleGlyph(int lineHeight, uint8_t ch) {
  if (lineHeight >= 16) return &kConsoleFont16[ch * 16];
  if (lineHeight >= 14) return &kConsoleFont14[ch * 14];
  return &kConsoleFont8[ch * 8];
}
// The rows of a Latin-1 text character, sized as consoleGlyph.
inline const uint8_t* consoleTextGlyph(int lineHeight, uint8_t ch) {
  if (lineHeight >= 16) return &kConsoleLatin1Font16[ch * 16];
  if (lineHeight >= 14) return &kConsoleLatin1Font14[ch * 14];
  return &kConsoleLatin1Font8[ch * 8];
}
inline int consoleFontHeight(int lineHeight) { return lineHeight >= 16 ? 16 : lineHeight >= 14 ? 14 : 8; }

}  // namespace tl
