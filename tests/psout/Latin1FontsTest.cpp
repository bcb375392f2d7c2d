// Latin-1 in the printout: when the text fonts are re-encoded, which fonts,
// where the section stands, and that the font lines and label lines stay as
// they are. Plain ASCII documents are checked byte for byte by the golden
// documents.
#include "psout/Latin1Fonts.h"

#include <gtest/gtest.h>

#include <string>

#include "PsoutSupport.h"

namespace tl::test {
namespace {

constexpr uint8_t kTimesRoman = 0, kHelvetica = 2, kHelveticaBold = 3, kSymbol = 4, kLogo = 5;

struct Latin1Test : ::testing::Test {
  Rig rig;
  Session& s = rig.s();
  void SetUp() override {
    rig.startDisplay();
    prepareForOutput(s);
  }
};

// The document without its Latin-1 section.
std::string withoutSection(const std::string& doc) {
  const size_t a = doc.find("%Latin1Fonts\r\n");
  const std::string end = "%EndLatin1Fonts\r\n";
  const size_t b = doc.find(end);
  if (a == std::string::npos || b == std::string::npos) return doc;
  return doc.substr(0, a) + doc.substr(b + end.size());
}

TEST_F(Latin1Test, AsciiLabelsInEveryStyleNeedNoSection) {
  for (uint8_t style = 0; style <= kLogo; ++style) addLabel(s, "plain ~text~ (x)", 100, 100, style, 20);
  EXPECT_FALSE(needsLatin1Fonts(s.doc.labels));
  EXPECT_EQ(writeToMemory(s).find("Latin1"), std::string::npos);
}

TEST_F(Latin1Test, OnlySymbolAndLogoLabelsWithHighBytesNeedNoSection) {
  // The Symbol font has its own glyphs at 160 to 255; the logo font its own outlines.
  addLabel(s, "\xB0\xB1", 100, 100, kSymbol, 20);
  addLabel(s, "\xE9", 100, 120, kLogo, 20);
  addLabel(s, "ascii", 100, 140, kHelvetica, 20);
  EXPECT_FALSE(needsLatin1Fonts(s.doc.labels));
  EXPECT_EQ(writeToMemory(s).find("Latin1"), std::string::npos);
}

TEST_F(Latin1Test, TextFontsTheLabelsUseAreReencodedOnceBeforeTheFontLines) {
  addLabel(s, "Z\xFCrich", 100, 100, kHelveticaBold, 20);  // oldest
  addLabel(s, "plain", 100, 120, kTimesRoman, 12);
  addLabel(s, "l", 100, 140, kSymbol, 20);
  addLabel(s, "\xB1" "2", 100, 160, kHelveticaBold, 30);
  addLabel(s, "logo", 100, 180, kLogo, 20);
  ASSERT_TRUE(needsLatin1Fonts(s.doc.labels));
  const std::string doc = writeToMemory(s);
  const auto lines = crlfLines(doc);
  std::vector<std::string> reencoded;
  size_t start = 0, end = 0, fonts = 0, prologEnd = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "%Latin1Fonts") start = i;
    if (lines[i] == "%EndLatin1Fonts") end = i;
    if (lines[i] == "%FontDefinitions") fonts = i;
    if (lines[i] == "%%EndProlog") prologEnd = i;
    if (lines[i].size() > 11 && lines[i].substr(lines[i].size() - 11) == " latin1font") reencoded.push_back(lines[i]);
  }
  ASSERT_GT(start, 0u);
  EXPECT_EQ(lines[start - 1], "/rsho { 90 rotate show -90 rotate } bind def") << "right after the prolog's procedures";
  EXPECT_EQ(end + 1, fonts);
  EXPECT_LT(fonts, prologEnd) << "inside the prolog, so inside the document's save and restore";
  EXPECT_EQ(lines[1 + 0], "%%Creator: Avery N. Calder");
  EXPECT_EQ(reencoded, (std::vector<std::string>{"/Helvetica-Bold latin1font", "/Times-Roman latin1font"}))
      << "each text font once, in list order; not Symbol, not the logo font";
  for (const std::string& l : lines) EXPECT_LE(l.size(), 255u);
  EXPECT_NE(doc.find("\r\n(\xB1" "2) show\r\n"), std::string::npos) << "label lines carry the bytes as they are";
  EXPECT_NE(doc.find("\r\n(Z\xFCrich) show\r\n"), std::string::npos);

  // Apart from the section, the document is the one the same labels in ASCII give.
  s.doc.labels.head->next->next->next->next->text = "Zurich";
  s.doc.labels.head->next->text = "+2";
  std::string ascii = writeToMemory(s);
  std::string expected = withoutSection(doc);
  expected.replace(expected.find("(\xB1" "2)"), 4, "(+2)");
  expected.replace(expected.find("(Z\xFCrich)"), 8, "(Zurich)");
  EXPECT_EQ(expected, ascii);
}

TEST_F(Latin1Test, TheEncodingIsTheStandardOneWithLatin1From160) {
  addLabel(s, "\xE9", 100, 100, kHelvetica, 20);
  const std::string doc = writeToMemory(s);
  EXPECT_NE(doc.find("/latin1vec StandardEncoding 256 array copy def\r\nlatin1vec 160 [\r\n/space /exclamdown"),
            std::string::npos);
  EXPECT_EQ(latin1GlyphName(176), "degree");
  EXPECT_EQ(latin1GlyphName(181), "mu");
  EXPECT_EQ(latin1GlyphName(197), "Aring");
  EXPECT_EQ(latin1GlyphName(233), "eacute");
  EXPECT_EQ(latin1GlyphName(255), "ydieresis");
  EXPECT_EQ(latin1GlyphName(159), "");
}

// Ghostscript prints the document: each Latin-1 character comes back as
// itself from the text extraction, and the page renders without a message.
TEST_F(Latin1Test, GhostscriptGivesTheCharactersBack) {
  addLabel(s, "Temperature (\xB0" "C)", 100, 100, kHelveticaBold, 20);
  addLabel(s, "Z\xFCrich \xC5 \xBD \xB5m \xB1" "2", 100, 150, kTimesRoman, 20);
  addLabel(s, "l", 100, 200, kSymbol, 20);
  const std::string dir = tempDir();
  const std::string path = dir + "/latin1.ps";
  writeFile(path, writeToMemory(s));
  GsResult render = runGhostscript("-sDEVICE=nullpage", path);
  EXPECT_EQ(render.status, 0) << render.output;
  EXPECT_EQ(render.output, "");
  GsResult text = runGhostscript("-sDEVICE=txtwrite -sOutputFile=-", path);
  EXPECT_EQ(text.status, 0) << text.output;
  for (const char* want : {"Temperature (\xC2\xB0" "C)", "Z\xC3\xBCrich", "\xC3\x85", "\xC2\xBD", "\xC2\xB5m",
                           "\xC2\xB1" "2", "\xCE\xBB"})
    EXPECT_NE(text.output.find(want), std::string::npos) << want << " in:\n" << text.output;
}

}  // namespace
}  // namespace tl::test
