// Latin-1 in the printout. Label texts are Latin-1 bytes, but the standard
// text fonts print with the standard PostScript encoding, where 160 to 255
// are other glyphs or none. When a label in a text font uses those bytes,
// the document re-encodes the text fonts its labels use before their font
// lines find them. The re-encoding lies inside the document's save and
// restore, so nothing of it stays in the printer; the Symbol font and the
// logo font keep their own encodings.
#pragma once
#include <string_view>

namespace tl {

struct LabelList;
class OutputFile;

// True when a label in one of the text fonts holds a byte from 160 to 255.
bool needsLatin1Fonts(const LabelList& labels);

// "%Latin1Fonts" .. "%EndLatin1Fonts": the encoding (the standard encoding
// with ISO Latin-1 from 160 on) and each text font the labels use, in the
// order of first use, redefined under its own name with it. Nothing when no
// label needs it.
void writeLatin1Fonts(const LabelList& labels, OutputFile& out);

// The glyph names of ISO Latin-1 from 160 to 255.
std::string_view latin1GlyphName(int code);

}  // namespace tl
