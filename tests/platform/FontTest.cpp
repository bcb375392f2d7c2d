// The fonts compiled into the program: the stroked sans-serif font's tables
// and scale, and the PC console glyphs in code page 437 order.
#include <gtest/gtest.h>

#include <algorithm>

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
  for (int c = kStrokeFirstChar; c <= kStrokeLastChar; ++c) {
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

}  // namespace
}  // namespace tl
