// The logo font block: its frame, and Ghostscript rendering its glyphs.
#include <gtest/gtest.h>

#include <set>

#include "PsoutSupport.h"
#include "psout/LogoFont.h"

namespace tl::test {
namespace {

// The 19 codes the block defines, written as PostScript string text: letters plus octal escapes
// \240 to \250, which are 160 to 168 and match the set checked below.
const std::string kDefinedCodes[] = {"O", "o", "\\240", "\\241", "R", "r", "\\242", "\\243", "V", "v",
                                     "\\244", "\\245", "E", "e", "\\246", "\\247", "L", "l", "\\250"};

TEST(LogoFontBlock, FrameAndSize) {
  auto lines = crlfLines(logoFontBlock());
  // The block splits into 114 lines; the find comparison confirms that its first line break is CR
  // LF.
  ASSERT_EQ(lines.size(), 114u);
  EXPECT_EQ(std::string(logoFontBlock()).find('\n'), std::string(logoFontBlock()).find("\r\n") + 1);
  const std::vector<std::string> head{"%%BeginFont: OrvelLogo", "%!PS-Adobe-1.0", "%%Creator: Fontographer",
                                      "%%Title: Download font: OrvelLogo", "%%CreationDate: 4/10/87 8:59:48 AM",
                                      "%%Pages: 0", "%%", "%%EndComments"};
  // The first eight lines are the fixed comment header; the last five close the dictionary, set
  // packing from SavPak, define the font under its name and end the block.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), head);
  EXPECT_EQ(lines[109], "/EFN[]def");
  EXPECT_EQ(lines[110], "end");
  EXPECT_EQ(lines[111], "systemdict/currentpacking known{SavPak setpacking}if");
  EXPECT_EQ(lines[112], "/OrvelLogo $OrvelLogo definefont pop");
  EXPECT_EQ(lines[113], "%%EndFont");
  EXPECT_NE(std::string(logoFontBlock()).find("\r\n/OrvelLogo $OrvelLogo definefont pop\r\n%%EndFont\r\n"),
            std::string::npos);
  // Each fragment must appear somewhere in the block, and the ones starting with % must stay
  // commented out.
  for (const char* needle : {"/$OrvelLogo 19 dict def", "/FontMatrix[.001000 0 0 .001000 0 0]def",
                             "/InvMtx[1000 0 0 1000 0 0]def", "/FontBBox[0 0 1000 800]def", "%/UniqueID 4822621 def",
                             "%/GrayFont 1 def", "%/PreserveWidth 32 def", "/UnderlinePosition -133 def",
                             "/UnderlineThickness 20 def", "CharDefs/.notdef{500 0 setcharwidth}put",
                             "/AltRT3 27 dict", "/FontName(OrvelLogo)def"})
    EXPECT_NE(std::string(logoFontBlock()).find(needle), std::string::npos) << needle;
}

TEST(LogoFontBlock, NineteenCodesWithShortHexLines) {
  auto lines = crlfLines(logoFontBlock());
  std::set<int> codes;
  bool inHex = false;
  for (const auto& l : lines) {
    // An Encoding line that ends in put and is not the array creation assigns one code; stoi reads
    // the number after the 9-character prefix.
    if (l.rfind("Encoding ", 0) == 0 && l.find(" put") != std::string::npos && l.find("array") == std::string::npos)
      codes.insert(std::stoi(l.substr(9)));
    // Lines from each CharDefs / line through the line ending its hex string, both included, are
    // held to at most 72 characters.
    if (l.rfind("CharDefs /", 0) == 0) inHex = true;
    if (inHex) {
      EXPECT_LE(l.size(), 72u) << l;
    }
    if (l.find(">{UCS}forall } put") != std::string::npos) inHex = false;
  }
  EXPECT_EQ(codes, (std::set<int>{69, 76, 79, 82, 86, 101, 108, 111, 114, 118, 160, 161, 162, 163, 164, 165, 166,
                                  167, 168}));
}

TEST(LogoFontBlock, WriterCopiesItUnchanged) {
  // Two writes into separate outputs must each equal the stored block byte for byte.
  MemoryOutput a, b;
  writeLogoFont(a);
  writeLogoFont(b);
  EXPECT_EQ(a.bytes(), std::string(logoFontBlock()));
  EXPECT_EQ(a.bytes(), b.bytes());
}

// A page of the given pixel size (72 dpi) with the block and a program.
std::string renderPage(const std::string& body, int w, int h, Bitmap& bmp) {
  std::string dir = tempDir();
  std::string ps = dir + "/page.ps";
  // The page consists of a minimal PostScript header, the whole block, the caller's body and
  // showpage.
  writeFile(ps, "%!PS\r\n" + std::string(logoFontBlock()) + body + "\r\nshowpage\r\n");
  std::string pbm = dir + "/page.pbm";
  // At -r72 one pixel is one point and -g gives the page size in pixels, so coordinates in the
  // body are pixel positions from the bottom left.
  GsResult r = runGhostscript("-sDEVICE=pbmraw -r72 -g" + std::to_string(w) + "x" + std::to_string(h) +
                                  " -sOutputFile=" + pbm,
                              ps);
  // A Ghostscript failure or an unreadable bitmap returns a non-empty message, so callers
  // expecting an empty string fail and show Ghostscript's output.
  if (r.status != 0 || !readPbm(pbm, bmp)) return "gs failed: " + r.output;
  return r.output;
}

TEST(LogoFontRender, WordsAndHighCodesRenderWithoutError) {
  Bitmap bmp;
  std::string out = renderPage(
      "/OrvelLogo findfont 40 scalefont setfont 10 150 moveto (ORVEL) show 10 100 moveto (orvel) show "
      "10 50 moveto (\\240\\241\\242\\243\\244\\245\\246\\247\\250) show",
      400, 200, bmp);
  EXPECT_EQ(out, "");
  int ink = 0;
  for (bool b : bmp.ink) ink += b;
  // More than 3000 inked pixels across the three rows shows that the glyphs paint instead of only
  // advancing.
  EXPECT_GT(ink, 3000);
}

// Each defined code at 100 points at (20, 20): ink, and only inside the
// glyph's box (cap height 700 units: 70 pixels).
TEST(LogoFontRender, EveryDefinedCodeInksInsideItsBox) {
  for (const auto& code : kDefinedCodes) {
    Bitmap bmp;
    std::string out = renderPage("/OrvelLogo findfont 100 scalefont setfont 20 20 moveto (" + code + ") show", 120,
                                 120, bmp);
    ASSERT_EQ(out, "") << code;
    int inside = 0, outside = 0;
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x) {
        if (!bmp.at(x, y)) continue;
        // PBM rows run top down, so height - 1 - y turns a row into a height above the baseline;
        // at 100 points one pixel is 10 glyph units.
        int ux = x - 20, uy = (bmp.height - 1 - y) - 20;  // glyph units / 10
        // The box allows a pixel of slack on each side: x from 1 to 73 and y from -1 to 71 pixels,
        // with no ink outside it.
        if (ux >= 1 && ux <= 73 && uy >= -1 && uy <= 71)
          ++inside;
        else
          ++outside;
      }
    EXPECT_GT(inside, 1200) << code;
    EXPECT_EQ(outside, 0) << code;
  }
}

TEST(LogoFontRender, UndefinedCodeAdvancesFiveHundredAndPaintsNothing) {
  Bitmap bmp;
  // Codes 65, 1 and 255 fall to .notdef, whose width is 500 units, which is 50 points at this
  // size: 0 + 3 × 50 = 150, printed by ==.
  std::string out = renderPage(
      "/OrvelLogo findfont 100 scalefont setfont 0 20 moveto (A\\001\\377) show currentpoint pop ==", 200, 100, bmp);
  EXPECT_EQ(out, "150.0\n");
  for (bool b : bmp.ink) ASSERT_FALSE(b);
}

TEST(LogoFontRender, GlyphDrawnThroughShowIntNesting) {
  // Code 65 draws the O glyph at half size through ShowInt:
  // 700 0 0 0 380 350 Cache gsave [ .5 0 0 .5 0 0 ]concat 79 ShowInt Fill.
  Bitmap bmp;
  // Code 65 is remapped in place in the font's Encoding and CharDefs, so (A) show runs the new
  // procedure.
  std::string prog =
      "$OrvelLogo begin Encoding 65 /Half put CharDefs /Half {<"
      "64df646464b4db96dbeef3f496fb646496fb6464edb3f0f5>{UCS}forall } put end "
      "/OrvelLogo findfont 100 scalefont setfont 20 20 moveto (A) show currentpoint pop == 20 80 moveto (O) show";
  std::string out = renderPage(prog, 120, 140, bmp);
  // The printed x is 20 + 70, so the nested glyph advances 700 units.
  EXPECT_EQ(out, "90.0\n");
  int half = 0, beyond = 0;
  for (int y = 0; y < bmp.height; ++y)
    for (int x = 0; x < bmp.width; ++x) {
      int uy = (bmp.height - 1 - y) - 20;
      // Rows more than 50 pixels above the baseline are skipped, because the full-size O drawn at
      // y 80 lies there.
      if (!bmp.at(x, y) || uy > 50) continue;
      // Ink must stay within about half the full box (37 of 73 pixels wide, 36 of 71 high), which
      // shows the half-scale concat took effect.
      if (x - 20 <= 37 && uy <= 36)
        ++half;
      else
        ++beyond;
    }
  EXPECT_GT(half, 300);
  EXPECT_EQ(beyond, 0);
}

}  // namespace
}  // namespace tl::test
