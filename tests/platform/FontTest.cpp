// The fonts compiled into the program: the stroked sans-serif font's tables
// and scale with its Latin-1 letters and symbols, and the PC console glyphs in
// code page 437 order and in Latin-1 order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "platform/ConsoleFont.h"
#include "platform/Framebuffer.h"
#include "platform/Graph.h"
#include "platform/StrokeFont.h"

namespace tl {
namespace {

TEST(StrokeFont, CapitalMReachesTheCapHeightFromTheBaseline) {
  const StrokeGlyph* m = strokeGlyph('M');
  ASSERT_NE(m, nullptr);
  int lo = 1000, hi = -1000;
  for (int i = 0; i < m->count; ++i) {
    const StrokeSegment& s = kStrokeSegments[m->first + i];
    lo = std::min({lo, int(s.v1), int(s.v2)});
    hi = std::max({hi, int(s.v1), int(s.v2)});
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, kStrokeCapHeight);
}

TEST(StrokeFont, EveryPrintableCharacterHasAnAdvance) {
  for (int c = kStrokeFirstChar; c <= kStrokeLastAscii; ++c) {
    const StrokeGlyph* g = strokeGlyph(static_cast<uint8_t>(c));
    ASSERT_NE(g, nullptr) << c;
    EXPECT_GT(g->advance, 0) << c;
    EXPECT_EQ(g->count == 0, c == ' ') << c;
  }
  EXPECT_EQ(strokeGlyph(31), nullptr);
  EXPECT_EQ(strokeGlyph(127), nullptr);
  // The period is a small dot low down, well below a third of the cap height.
  const StrokeGlyph* dot = strokeGlyph('.');
  for (int i = 0; i < dot->count; ++i) EXPECT_LE(kStrokeSegments[dot->first + i].v1, kStrokeCapHeight / 3);
}

// A 20-point label at zoom 1 on VGA (user size 57/100 across, 45/100 up)
// measures within 20% of Helvetica-Bold at 20 points on the page at the
// screen's scale: 639 pixels for 10 inches across, 463 for 8 inches down.
// Helvetica-Bold advance widths (AFM, 1/1000 em): "Temperature (K)" sums to
// 7723, "Hello" to 2445; its cap height is 718.
TEST(StrokeFont, TwentyPointLabelMatchesHelveticaBoldOnThePage) {
  Framebuffer fb;
  fb.resize(8, 8);
  Graph g(fb, Adapter::Vga);
  g.setUserCharSize(57, 100, 45, 100);
  g.setTextStyle(kSansSerifFont, kHorizDir, 0);
  const double pxPerInchX = 639.0 / 10, pxPerInchY = 463.0 / 8, points = 20;
  struct Case {
    const char* text;
    int emThousandths;
  };
  for (Case c : {Case{"Temperature (K)", 7723}, Case{"Hello", 2445}}) {
    const double want = c.emThousandths / 1000.0 * points / 72 * pxPerInchX;
    EXPECT_NEAR(g.textWidth(c.text), want, 0.2 * want) << c.text;
  }
  const double capHeight = 0.718 * points / 72 * pxPerInchY;
  EXPECT_NEAR(g.textHeight("M"), capHeight, 0.2 * capHeight);
}

TEST(ConsoleFont, BlockAndUnderscoreLookAsOnAPc) {
  for (int h : {8, 14, 16}) {
    const uint8_t* block = consoleGlyph(h, 219);
    for (int r = 0; r < h; ++r) EXPECT_EQ(block[r], 0xFF) << "height " << h << " row " << r;
    const uint8_t* under = consoleGlyph(h, 95);
    int full = 0, empty = 0, lastFull = -1;
    for (int r = 0; r < h; ++r) {
      if (under[r] == 0xFF) ++full, lastFull = r;
      if (under[r] == 0) ++empty;
    }
    EXPECT_GE(full, 1) << h;
    EXPECT_EQ(full + empty, h) << h;
    EXPECT_GE(lastFull, h - 3) << "the underscore lies at the bottom, height " << h;
  }
}

TEST(ConsoleFont, CodePage437CharactersMapToTheirGlyphs) {
  for (int h : {8, 14, 16}) {
    // 196 is the single horizontal box line: one or two full rows, nothing else.
    const uint8_t* line = consoleGlyph(h, 196);
    int full = 0;
    for (int r = 0; r < h; ++r) {
      EXPECT_TRUE(line[r] == 0 || line[r] == 0xFF) << h;
      full += line[r] == 0xFF;
    }
    EXPECT_GE(full, 1);
    EXPECT_LE(full, 2);
    // 179 is the single vertical line: the same non-empty pattern in every row.
    const uint8_t* bar = consoleGlyph(h, 179);
    for (int r = 0; r < h; ++r) EXPECT_EQ(bar[r], bar[0]) << h;
    EXPECT_NE(bar[0], 0);
    // Letters differ from each other and from the blank.
    auto same = [h](uint8_t a, uint8_t b) { return std::equal(consoleGlyph(h, a), consoleGlyph(h, a) + h, consoleGlyph(h, b)); };
    EXPECT_FALSE(same('A', 'B'));
    EXPECT_FALSE(same('A', ' '));
    EXPECT_FALSE(same(130, 'e')) << "e acute is not a plain e";
    EXPECT_TRUE(same(0, ' '));
  }
}

// The segments of a glyph as a set, to compare glyphs made from each other.
std::set<std::tuple<int, int, int, int>> segmentsOf(uint8_t ch) {
  std::set<std::tuple<int, int, int, int>> out;
  const StrokeGlyph* g = strokeGlyph(ch);
  for (int i = 0; g && i < g->count; ++i) {
    const StrokeSegment& s = kStrokeSegments[g->first + i];
    out.insert({s.u1, s.v1, s.u2, s.v2});
  }
  return out;
}

int topOf(uint8_t ch) {
  int top = -1000;
  for (const auto& [u1, v1, u2, v2] : segmentsOf(ch)) top = std::max({top, v1, v2});
  return top;
}

TEST(StrokeFont, EveryLatin1CharacterHasStrokesAndAnAdvance) {
  for (int c = 161; c <= 255; ++c) {
    const StrokeGlyph* g = strokeGlyph(static_cast<uint8_t>(c));
    ASSERT_NE(g, nullptr) << c;
    EXPECT_GT(g->advance, 0) << c;
    EXPECT_GT(g->count, 0) << c;
  }
  EXPECT_EQ(strokeGlyph(160)->count, 0) << "the no-break space is blank";
  EXPECT_EQ(strokeGlyph(160)->advance, strokeGlyph(' ')->advance);
  for (int c = 127; c < 160; ++c) EXPECT_EQ(strokeGlyph(static_cast<uint8_t>(c)), nullptr) << c;
}

// An accented letter is its base letter, as wide, with an accent above it
// (below for the cedilla); capitals carry their accents higher.
TEST(StrokeFont, AccentedLettersAreTheBaseLetterWithAnAccent) {
  struct Case {
    uint8_t accented;
    char base;
  };
  const Case cases[] = {{0xE9, 'e'}, {0xE8, 'e'}, {0xFC, 'u'}, {0xF1, 'n'}, {0xE2, 'a'}, {0xC5, 'A'},
                        {0xC9, 'E'}, {0xD6, 'O'}, {0xDC, 'U'}, {0xFD, 'y'}, {0xFF, 'y'}, {0xC7, 'C'}};
  for (const Case& c : cases) {
    const auto base = segmentsOf(static_cast<uint8_t>(c.base)), accented = segmentsOf(c.accented);
    EXPECT_EQ(strokeGlyph(c.accented)->advance, strokeGlyph(static_cast<uint8_t>(c.base))->advance) << int(c.accented);
    EXPECT_TRUE(std::includes(accented.begin(), accented.end(), base.begin(), base.end())) << int(c.accented);
    EXPECT_GT(accented.size(), base.size()) << int(c.accented);
    if (c.accented != 0xC7) {
      EXPECT_GT(topOf(c.accented), topOf(static_cast<uint8_t>(c.base))) << int(c.accented);
    }
  }
  EXPECT_GT(topOf(0xC9), topOf(0xE9)) << "a capital's accent sits higher";
}

// Each test label drawn in a small framebuffer: some ink, and the degree sign
// is not a raised o.
TEST(StrokeFont, Latin1LabelsDrawInk) {
  Framebuffer fb;
  fb.resize(400, 60);
  Graph g(fb, Adapter::Vga);
  g.setUserCharSize(57, 100, 45, 100);
  g.setTextStyle(kSansSerifFont, kHorizDir, 0);
  g.setTextJustify(HJustify::Left, VJustify::Bottom);
  g.setColor(15);
  auto inkOf = [&](const std::string& text) {
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0);
    g.outTextXY(10, 40, text);
    return fb.pixels;
  };
  auto inked = [](const std::vector<uint8_t>& px) { return std::count(px.begin(), px.end(), 15); };
  for (const char* text : {"Temperature (\xB0" "C)", "\xB5m", "\xB1" "2", "\xC5", "Z\xFCrich", "\xBD"}) {
    const std::string t = text;
    EXPECT_GT(inked(inkOf(t)), 0) << t;
    // Each Latin-1 character alone draws ink.
    for (size_t i = 0; i < t.size(); ++i)
      if (static_cast<uint8_t>(t[i]) >= 160) {
        EXPECT_GT(inked(inkOf(t.substr(i, 1))), 0) << t;
      }
  }
  EXPECT_NE(inkOf("\xB0"), inkOf("o")) << "the degree sign differs from o";
  EXPECT_NE(inkOf("\xE9"), inkOf("e"));
  EXPECT_GT(g.textWidth("\xBD"), g.textWidth("1")) << "one half is wider than a digit";
  EXPECT_EQ(g.textWidth("Z\xFCrich"), g.textWidth("Zurich"));
}

// The text console's Latin-1 glyphs are the font's own: the same bitmaps the
// PC character set shows for those characters.
TEST(ConsoleFont, Latin1TextGlyphsAreTheFontsGlyphs) {
  struct Case {
    uint8_t latin1, cp437;
  };
  // e acute, degree, plus-minus, micro, A ring, u dieresis, one half, inverted ?, sharp s, N tilde.
  const Case cases[] = {{0xE9, 130}, {0xB0, 248}, {0xB1, 241}, {0xB5, 230}, {0xC5, 143},
                        {0xFC, 129}, {0xBD, 171}, {0xBF, 168}, {0xDF, 225}, {0xD1, 165}};
  for (int h : {8, 14, 16}) {
    for (const Case& c : cases)
      EXPECT_TRUE(std::equal(consoleTextGlyph(h, c.latin1), consoleTextGlyph(h, c.latin1) + h, consoleGlyph(h, c.cp437)))
          << "height " << h << " character " << int(c.latin1);
    for (int ch = 32; ch < 127; ++ch)
      EXPECT_TRUE(std::equal(consoleTextGlyph(h, ch), consoleTextGlyph(h, ch) + h, consoleGlyph(h, ch))) << ch;
    // Letters that the PC character set lacks have glyphs of their own.
    for (uint8_t ch : {0xC3, 0xD5, 0xE3, 0xF5, 0xFE})
      EXPECT_FALSE(std::equal(consoleTextGlyph(h, ch), consoleTextGlyph(h, ch) + h, consoleTextGlyph(h, '?'))) << int(ch);
  }
}

}  // namespace
}  // namespace tl
