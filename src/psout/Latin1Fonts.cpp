// The Latin-1 re-encoding section of the printout. The encoding keeps the
// standard encoding below 160, so plain ASCII prints exactly as without it
// (ISO Latin-1 proper would turn the hyphen into a minus).
#include "psout/Latin1Fonts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "document/Label.h"
#include "document/LabelList.h"
#include "platform/OutputFile.h"

namespace tl {

namespace {

// Bytes from this value up are re-encoded; every code below it keeps its glyph from the standard
// encoding.
constexpr int kFirstLatin1 = 160;
// Only styles up to this value count as text styles; any higher style number is never re-encoded,
// so its font keeps its own encoding.
constexpr uint8_t kLastTextStyle = 3;  // Times-Roman, Times-Bold, Helvetica, Helvetica-Bold
// A label whose style has no entry in psFontNames prints in this style, so it is re-encoded like
// style 3.
constexpr uint8_t kDefaultStyle = 3;
// The 96 names make exactly 12 lines of 8, so the loop below writes the last line itself and
// leaves nothing in the buffer.
constexpr size_t kNamesPerLine = 8;

// Indexed by code minus 160: for example, 233 gives index 73, "eacute".
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "space",       "exclamdown",    "cent",          "sterling",    "currency",      "yen",
    "brokenbar",   "section",       "dieresis",      "copyright",   "ordfeminine",   "guillemotleft",
    "logicalnot",  "hyphen",        "registered",    "macron",      "degree",        "plusminus",
    "twosuperior", "threesuperior", "acute",         "mu",          "paragraph",     "periodcentered",
    "cedilla",     "onesuperior",   "ordmasculine",  "guillemotright", "onequarter", "onehalf",
    "threequarters", "questiondown", "Agrave",       "Aacute",      "Acircumflex",   "Atilde",
    "Adieresis",   "Aring",         "AE",            "Ccedilla",    "Egrave",        "Eacute",
    "Ecircumflex", "Edieresis",     "Igrave",        "Iacute",      "Icircumflex",   "Idieresis",
    "Eth",         "Ntilde",        "Ograve",        "Oacute",      "Ocircumflex",   "Otilde",
    "Odieresis",   "multiply",      "Oslash",        "Ugrave",      "Uacute",        "Ucircumflex",
    "Udieresis",   "Yacute",        "Thorn",         "germandbls",  "agrave",        "aacute",
    "acircumflex", "atilde",        "adieresis",     "aring",       "ae",            "ccedilla",
    "egrave",      "eacute",        "ecircumflex",   "edieresis",   "igrave",        "iacute",
    "icircumflex", "idieresis",     "eth",           "ntilde",      "ograve",        "oacute",
    "ocircumflex", "otilde",        "odieresis",     "divide",      "oslash",        "ugrave",
    "uacute",      "ucircumflex",   "udieresis",     "yacute",      "thorn",         "ydieresis",
};

// latin1font copies the named font's dictionary without its FID, sets latin1vec as the Encoding
// and defines the copy under the same name, so a later findfont by that name gets the copy.
constexpr std::string_view kProcedure[] = {
    "/latin1font { dup findfont dup length dict begin",
    "    { 1 index /FID ne { def } { pop pop } ifelse } forall",
    "    /Encoding latin1vec def currentdict end definefont pop } bind def",
};

// The style a label prints in, as the font lines name it (an unknown style
// prints in the default label font).
uint8_t printedStyle(const Label& l) { return l.fontStyle < psFontNames.size() ? l.fontStyle : kDefaultStyle; }

bool isTextStyle(uint8_t style) { return style <= kLastTextStyle; }

bool hasLatin1Byte(const std::string& text) {
  // The cast is needed where char is signed: a byte like 233 would read as negative and fail the
  // test.
  for (char c : text)
    if (static_cast<uint8_t>(c) >= kFirstLatin1) return true;
  return false;
}

}  // namespace

std::string_view latin1GlyphName(int code) {
  // Codes outside 160 to 255 give an empty view; 255 gives index 95, "ydieresis".
  if (code < kFirstLatin1 || code > 255) return {};
  return kLatin1Names[static_cast<size_t>(code - kFirstLatin1)];
}

bool needsLatin1Fonts(const LabelList& labels) {
  for (const Label* l = labels.head; l; l = l->next)
    if (isTextStyle(printedStyle(*l)) && hasLatin1Byte(l->text)) return true;
  return false;
}

void writeLatin1Fonts(const LabelList& labels, OutputFile& out) {
  // Without a qualifying label, not even the section markers are written.
  if (!needsLatin1Fonts(labels)) return;
  out.writeLine("%Latin1Fonts");
  // The encoding starts as a copy of StandardEncoding, so codes 0 to 159 print as before.
  out.writeLine("/latin1vec StandardEncoding 256 array copy def");
  // putinterval at 160 overwrites the 96 entries 160 to 255 with the names listed between the
  // brackets.
  out.writeLine("latin1vec 160 [");
  std::string line;
  for (size_t i = 0; i < kLatin1Names.size(); ++i) {
    line += (i % kNamesPerLine == 0) ? "/" : " /";
    line += kLatin1Names[i];
    if (i % kNamesPerLine == kNamesPerLine - 1) {
      out.writeLine(line);
      line.clear();
    }
  }
  out.writeLine("] putinterval");
  for (std::string_view l : kProcedure) out.writeLine(l);
  // Styles already redefined, so each font gets one latin1font line, in order of first use; every
  // text style any label uses is included, even one whose labels hold only ASCII.
  std::vector<uint8_t> done;
  for (const Label* l = labels.head; l; l = l->next) {
    const uint8_t style = printedStyle(*l);
    if (!isTextStyle(style) || std::find(done.begin(), done.end(), style) != done.end()) continue;
    done.push_back(style);
    out.writeLine("/" + std::string(psFontNames[style]) + " latin1font");
  }
  out.writeLine("%EndLatin1Fonts");
}

}  // namespace tl
