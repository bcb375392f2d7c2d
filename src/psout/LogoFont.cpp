// The downloadable Type 3 logo font "OrvelLogo": a fixed block of 114 lines,
// each ending with CR LF. Glyphs are drawn in a
// 1000-unit em, y up, by byte-code strings run through UCS. The glyph
// statements come from tools/logofont (see LogoFontGlyphs.inc).
#include "psout/LogoFont.h"

#include <array>
#include <string>

#include "platform/OutputFile.h"

namespace tl {

namespace {

constexpr std::string_view kHead[] = {
    "%%BeginFont: OrvelLogo",
    "%!PS-Adobe-1.0",
    "%%Creator: Fontographer",
    "%%Title: Download font: OrvelLogo",
    "%%CreationDate: 4/10/87 8:59:48 AM",
    "%%Pages: 0",
    "%%",
    "%%EndComments",
    "systemdict/currentpacking known{/SavPak currentpacking def true setpacking}if",
    // The run-time dictionary shared by fonts of this kind; NL is the
    // nesting level of BuildChar (ShowInt draws a glyph inside a glyph).
    "userdict/AltRT3 known not{userdict/AltRT3 27 dict put AltRT3 begin",
    "/NL 0 def/charStr 1 string def/Strk false def/Sstrk{/Strk true def}def",
    "/Cache{NL 0 eq{setcachedevice}{6{pop}repeat}ifelse 0 0 moveto}def",
    "/SetWid{NL 0 eq{0 setcharwidth}{pop}ifelse setgray 0 0 moveto}def",
    "/ShowInt{/NL NL 1 add def CurFont exch BuildChar grestore/NL NL 1 sub def}def",
    "/Cfill{CurFont/PaintType get 0 eq",
    "{Strk{gsave exec grestore 0 setgray stroke}{exec}ifelse}{pop stroke}ifelse}def",
    "/Fill{/fill load Cfill}def/Eofill{/eofill load Cfill}def/Cp{closepath 0 0 moveto}def",
    "/ShowExt{CurFont/EFN get exch get findfont CurFont/InvMtx get makefont setfont",
    "charStr 0 3 -1 roll put CurFont/PaintType get 0 ne Strk or currentgray 0 ne or",
    "{charStr false charpath/fill load Cfill}{charStr show}ifelse}def",
    "/BuildChar{AltRT3 begin exch/CurFont exch def CurFont/Encoding get exch get gsave",
    "CurFont/StrokeWidth get setlinewidth CurFont/CharDefs get exch 2 copy known not",
    "{pop/.notdef}if get newpath/Strk false def exec grestore end}def end}if",
    "/$OrvelLogo 19 dict def $OrvelLogo begin",
    "/PaintType 0 def/FontType 3 def/StrokeWidth 0 def/FontBBox[0 0 1000 800]def",
    "/FontMatrix[.001000 0 0 .001000 0 0]def/InvMtx[1000 0 0 1000 0 0]def",
    "/Encoding 256 array def 0 1 255{Encoding exch/.notdef put}for",
    "/CharDefs 257 dict def CharDefs/.notdef{500 0 setcharwidth}put",
    "%/UniqueID 4822621 def",
    "%/GrayFont 1 def",
    "%/PreserveWidth 32 def",
    "/FontName(OrvelLogo)def/BuildChar{AltRT3/BuildChar get exec}def",
    "/FontInfo 3 dict def FontInfo begin",
    "/UnderlinePosition -133 def/UnderlineThickness 20 def end",
};

constexpr std::string_view kGlyphs[] = {
#include "psout/LogoFontGlyphs.inc"
};

constexpr std::string_view kTail[] = {
    "AltRT3/UCS known not{AltRT3 begin",
    "/UVec[{rmoveto}{rlineto}{rcurveto}{ShowExt}{]concat}{Cache}{setlinewidth}",
    "{ShowInt}{setlinecap}{setlinejoin}{gsave}{[}{Fill}{Eofill}{stroke}{SetWid}",
    "{100 mul add}{100 mul}{100 div}{Cp}{Sstrk}]def",
    "/UCS{dup 200 lt{100 sub}{dup 233 lt{216 sub 100 mul add}",
    "{233 sub UVec exch get exec}ifelse}ifelse}def end}if",
    "/EFN[]def",
    "end",
    "systemdict/currentpacking known{SavPak setpacking}if",
    "/OrvelLogo $OrvelLogo definefont pop",
    "%%EndFont",
};

std::string joinBlock() {
  std::string all;
  for (auto l : kHead) all.append(l).append("\r\n");
  for (auto l : kGlyphs) all.append(l).append("\r\n");
  for (auto l : kTail) all.append(l).append("\r\n");
  return all;
}

}  // namespace

std::string_view logoFontBlock() {
  static const std::string block = joinBlock();
  return block;
}

void writeLogoFont(OutputFile& out) { out.write(logoFontBlock()); }

}  // namespace tl
