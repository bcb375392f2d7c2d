// The graph display on small graph bodies, checked on the framebuffer of an
// EGA screen (640 x 350, mils (0, 0) at pixel (64, 274)).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TestSupport.h"
#include "view/GraphDisplay.h"
#include "view/Picture.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::countColour;
using test::Rig;
using test::setGraphBody;

void drawBody(Rig& rig) { drawGraph(rig.s().doc.graph, viewOf(rig.s()), *rig.gfx); }

struct Drawn {
  explicit Drawn(std::string_view body, GraphKind kind, Adapter adapter = Adapter::Ega) : rig("", adapter) {
    rig.startDisplay();
    // Texts sit on the current position, as the per-graph reset sets it.
    rig.gfx->setTextJustify(HJustify::Left, VJustify::Bottom);
    setGraphBody(rig.s(), body, kind);
    drawBody(rig);
  }
  int white(int x1, int y1, int x2, int y2) const { return countColour(rig.fb, 15, x1, y1, x2, y2); }
  Rig rig;
};

// Screen rows of mils y = 0 and y = 1000 on EGA; x from 0 to 1000 mils is 64..128.
constexpr int kRow0 = 274;
constexpr int kRow1000 = 232;

TEST(GraphDisplay, LipsMapAndDapDrawAHorizontalLine) {
  Drawn d("MAP 300,600;\r\nDAP 600,600;\r\nEXIT\r\n", GraphKind::OriginalLips);
  // LIPS y 600 - 7 is row 83 of the graph area's pixels, 7 below its top.
  EXPECT_EQ(d.white(64, 90, 128, 90), 65);
  EXPECT_EQ(d.white(0, 0, 639, 89), 0);
  EXPECT_EQ(d.white(0, 91, 639, 349), 0);
  EXPECT_EQ(d.rig.fb.at(63, 90), 0);
  EXPECT_EQ(d.rig.fb.at(129, 90), 0);
}

TEST(GraphDisplay, LipsStopsAtExit) {
  Drawn d("MAP 300,600;\r\nEXIT\r\nDAP 600,600;\r\n", GraphKind::MarksmithLips);
  EXPECT_EQ(d.white(0, 0, 639, 300), 0);
}

struct SpdCase {
  const char* body;
  Adapter adapter;
  bool thick;
};

TEST(GraphDisplay, SpdThickness) {
  // Thickness = Round(10 n / lipsPerPixelY) div 3: only 3 draws thick lines and
  // a value above 3 leaves the thickness as it was.
  const SpdCase cases[] = {
      {"SPD 1;", Adapter::Ega, false},         {"SPD 2;", Adapter::Ega, false},
      {"SPD 5;", Adapter::Ega, false},         {"SPD 7;", Adapter::Ega, true},
      {"SPD 5;", Adapter::Vga, true},          {"SPD 7; SPD 100;", Adapter::Ega, true},
      {"SPD 7; SPD 3;", Adapter::Ega, false},
  };
  for (const SpdCase& c : cases) {
    Rig rig("", c.adapter);
    rig.startDisplay();
    std::string body = std::string(c.body) + " MAP 300,600; DAP 600,600; EXIT ";
    setGraphBody(rig.s(), body, GraphKind::OriginalLips);
    drawBody(rig);
    int16_t x = 450, y = 600;
    lipsToScreen(rig.s().map, x, y);
    EXPECT_EQ(rig.fb.at(x, y), 15) << c.body;
    EXPECT_EQ(rig.fb.at(x, y - 1) == 15 && rig.fb.at(x, y + 1) == 15, c.thick) << c.body;
  }
}

TEST(GraphDisplay, SpdValuesOnEga) {
  const std::pair<const char*, int> cases[] = {{"SPD 1;", 0}, {"SPD 2;", 1}, {"SPD 3;", 1}, {"SPD 5;", 2}};
  for (auto [body, thickness] : cases) {
    Rig rig("", Adapter::Ega);
    rig.startDisplay();
    setGraphBody(rig.s(), body, GraphKind::OriginalLips);
    drawBody(rig);
    EXPECT_EQ(rig.gfx->lineSettings().thickness, thickness) << body;
  }
}

TEST(GraphDisplay, PostScriptMoveAndLine) {
  Drawn d("%StartGraph\r\n0 0 m\r\n1000 0 l\r\n0 1000 moveto 1000 1000 lineto\r\n", GraphKind::PostScript);
  EXPECT_EQ(d.white(64, kRow0, 128, kRow0), 65);
  EXPECT_EQ(d.white(64, kRow1000, 128, kRow1000), 65);
}

TEST(GraphDisplay, MovetoWithBadOperandIsSkipped) {
  // The second moveto is skipped, so the line runs from the first point.
  Drawn d("0 0 m\r\n500 st m\r\n1000 0 l\r\n", GraphKind::PostScript);
  EXPECT_EQ(d.white(64, kRow0, 128, kRow0), 65);
  EXPECT_EQ(d.white(0, 0, 639, kRow0 - 1), 0);
}

TEST(GraphDisplay, LinetoWithBadOperandDrawsToZero) {
  Drawn d("0 1000 m\r\n1000 zz l\r\n", GraphKind::PostScript);
  EXPECT_EQ(d.rig.fb.at(64, kRow1000), 15);
  EXPECT_EQ(d.rig.fb.at(128, kRow0), 15);
  EXPECT_EQ(d.white(0, kRow0 + 1, 639, 349), 0);
}

// A PostScript operand is a valid integer when it is an optional sign and
// digits that fit 16 bits; anything else counts as 0 where a line takes it.
// A LIPS number keeps the low 16 bits of its sign and digits, as the
// printout does; anything else reads 0.
struct OperandCase {
  const char* token;
  bool valid;
  int value;
  int lips;
};

TEST(GraphDisplay, OperandsAreReadAsSixteenBitIntegers) {
  const OperandCase cases[] = {
      {"1234", true, 1234, 1234},       {"0099", true, 99, 99},          {"5", true, 5, 5},
      {"999", true, 999, 999},          {"-123", true, -123, -123},      {"+999", true, 999, 999},
      {"12345", true, 12345, 12345},    {"32767", true, 32767, 32767},   {"-32768", true, -32768, -32768},
      {"00032767", true, 32767, 32767}, {"32768", false, 0, -32768},     {"99999", false, 0, 99999 - 131072},
      {"65836", false, 0, 300},         {"-65236", false, 0, 300},       {"12:4", false, 0, 0},
      {"1/23", false, 0, 0},            {"9a99", false, 0, 0},           {"/123", false, 0, 0},
      {"12.5", false, 0, 0},            {"-", false, 0, 0},              {"+-12", false, 0, 0},
  };
  for (const OperandCase& c : cases) {
    SCOPED_TRACE(c.token);
    const std::string token = c.token;
    Drawn ps("100 100 m " + token + " 200 l\r\n", GraphKind::PostScript);
    int16_t x = static_cast<int16_t>(c.value), y = 200;
    milsToScreen(ps.rig.s().map, x, y);
    EXPECT_EQ(ps.rig.gfx->getX(), x);
    EXPECT_EQ(ps.rig.gfx->getY(), y);
    // A move with a bad operand is skipped: the pen stays where the line left it.
    Drawn psMove("100 100 m 200 200 l " + token + " 300 m\r\n", GraphKind::PostScript);
    int16_t mx = static_cast<int16_t>(c.valid ? c.value : 200), my = static_cast<int16_t>(c.valid ? 300 : 200);
    milsToScreen(psMove.rig.s().map, mx, my);
    EXPECT_EQ(psMove.rig.gfx->getX(), mx);
    EXPECT_EQ(psMove.rig.gfx->getY(), my);
    Drawn lips("MAP " + token + ",200;\r\n", GraphKind::OriginalLips);
    int16_t lx = static_cast<int16_t>(c.lips), ly = 200;
    lipsToScreen(lips.rig.s().map, lx, ly);
    EXPECT_EQ(lips.rig.gfx->getX(), lx);
    EXPECT_EQ(lips.rig.gfx->getY(), ly);
  }
}

TEST(GraphDisplay, OtherOperatorsBeginningWithMOrLAreIgnored) {
  Drawn d("0 0 m 0 1000 mark 1000 1000 lt 1000 0 l\r\n", GraphKind::PostScript);
  EXPECT_EQ(d.white(64, kRow0, 128, kRow0), 65);
  EXPECT_EQ(d.white(0, 0, 639, kRow0 - 1), 0);
}

struct WidthCase {
  const char* widths;
  bool thick;
};

TEST(GraphDisplay, SetLineWidth) {
  const WidthCase cases[] = {
      {"25 setlinewidth", false},
      {"30 setlinewidth", true},
      {"30 setlinewidth 45 setlinewidth", true},
      {"10 setlinewidth 45 setlinewidth", false},
      {"30 setlinewidth x setlinewidth", false},
  };
  for (const WidthCase& c : cases) {
    std::string body = std::string(c.widths) + "\r\n0 0 m 1000 0 l\r\n";
    Drawn d(body, GraphKind::PostScript);
    EXPECT_EQ(d.rig.fb.at(96, kRow0), 15) << c.widths;
    EXPECT_EQ(d.rig.fb.at(96, kRow0 - 1) == 15 && d.rig.fb.at(96, kRow0 + 1) == 15, c.thick) << c.widths;
  }
}

TEST(GraphDisplay, CommentLinesAreSkippedWholeWithEveryLineEnd) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    for (const char* comment : {"% 0 0 m 1000 0 l", "%EndPrologue"}) {
      const std::string e = eol;
      std::string body = "0 -1630 m" + e + comment + e + "0 1000 m 1000 1000 l" + e;
      Drawn d(body, GraphKind::PostScript);
      const std::string what = std::string(comment) + (e == "\r\n" ? " CRLF" : e == "\n" ? " LF" : " CR");
      EXPECT_EQ(d.white(64, kRow1000, 128, kRow1000), 65) << what;
      EXPECT_EQ(d.white(0, kRow0, 639, kRow0), 0) << what;
    }
  }
}

TEST(GraphDisplay, ShowpageEndsTheDrawing) {
  Drawn d("0 0 m 1000 0 l showpage\r\n0 1000 m 1000 1000 l\r\n", GraphKind::PostScript);
  EXPECT_EQ(d.white(64, kRow0, 128, kRow0), 65);
  EXPECT_EQ(d.white(0, kRow1000, 639, kRow1000), 0);
}

TEST(GraphDisplay, NothingBeyondGraphEndIsDrawn) {
  const std::string graph = "0 0 m 1000 0 l\r\n%EndGraph\r\n";
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  GraphSections sections;
  sections.graphEnd = static_cast<GraphPos>(graph.size());
  test::fillGraph(rig.s().doc.graph, graph + "0 1000 m 1000 1000 l\r\n", GraphKind::PostScript, sections);
  drawBody(rig);
  EXPECT_EQ(countColour(rig.fb, 15, 64, kRow0, 128, kRow0), 65);
  EXPECT_EQ(countColour(rig.fb, 15, 0, kRow1000, 639, kRow1000), 0);
}

// The same picture drawn straight with the kernel: text at 13 points.
// The text as the display draws it on EGA at zoom 1: points 13 for a
// PostScript string, 10 (the display's starting size) for a LIPS TEXT.
void drawReferenceText(Rig& ref, int x, int y, std::string_view text, int points = 13) {
  ref.startDisplay();
  Graph& g = *ref.gfx;
  g.setTextJustify(HJustify::Left, VJustify::Bottom);
  g.setColor(15);
  g.setUserCharSize(points * 100 / 35, 100, points * 100 / 44, 100);
  g.setTextStyle(kSansSerifFont, kHorizDir, 0);
  g.moveTo(x, y);
  g.outText(text);
}

TEST(GraphDisplay, NestedStringDrawsItsTextAndContinuesAfterIt) {
  Drawn d("0 0 m (x (y) z) show\r\n0 1000 m 1000 1000 l\r\n", GraphKind::PostScript);
  Rig ref("", Adapter::Ega);
  drawReferenceText(ref, 64, kRow0, "x y z");
  ref.gfx->moveTo(64, kRow1000);
  ref.gfx->lineTo(128, kRow1000);
  EXPECT_GT(countColour(ref.fb, 15, 64, 200, 200, kRow0), 10);
  EXPECT_TRUE(d.rig.fb.pixels == ref.fb.pixels);
}

TEST(GraphDisplay, LipsTextAtTheDataEndIsDrawnOnce) {
  Drawn d("MAP 300,600; TEXT 'ab'", GraphKind::OriginalLips);
  Rig ref("", Adapter::Ega);
  drawReferenceText(ref, 64, 90, "ab", 10);
  EXPECT_GT(countColour(ref.fb, 15, 64, 0, 200, 90), 5);
  EXPECT_TRUE(d.rig.fb.pixels == ref.fb.pixels);
}

TEST(GraphDisplay, LipsFontThreeSetsTwelvePoints) {
  // 10 points before FONT 3, 12 after it; FONT 4 changes nothing.
  Drawn d("MAP 300,600; TEXT 'ab'; FONT 3; TEXT 'cd'; FONT 4; TEXT 'ef';", GraphKind::OriginalLips);
  Rig ref("", Adapter::Ega);
  drawReferenceText(ref, 64, 90, "ab", 10);
  ref.gfx->setUserCharSize(1200 / 35, 100, 1200 / 44, 100);
  ref.gfx->outText("cd");
  ref.gfx->outText("ef");
  EXPECT_GT(countColour(ref.fb, 15, 64, 0, 300, 90), 15);
  EXPECT_TRUE(d.rig.fb.pixels == ref.fb.pixels);
}

TEST(GraphDisplay, EmptyDataDrawsNothing) {
  Rig rig("", Adapter::Ega);
  rig.startDisplay();
  rig.s().doc.graph.cutData(0);
  drawBody(rig);
  EXPECT_EQ(countColour(rig.fb, 15, 0, 0, 639, rig.s().state.graphBottom - 1), 0);
}

struct SizeCase {
  const char* name;
  Adapter adapter;
  int16_t zoom, points, multX, multY;
};

TEST(GraphDisplay, TextSizes) {
  const SizeCase cases[] = {
      {"20 points", Adapter::Ega, 1, 20, 57, 45},
      {"zoom 2", Adapter::Ega, 2, 20, 114, 90},
      {"CGA", Adapter::Cga, 1, 20, 57, 15},
      // 60 x 100 x 8 does not fit 16 bits: the text keeps scaling.
      {"60 points at zoom 8", Adapter::Ega, 8, 60, 1371, 1090},
      {"beyond the multiplier", Adapter::Ega, 16384, 72, 32767, 32767},
  };
  for (const SizeCase& c : cases) {
    Rig rig("", c.adapter);
    rig.startDisplay();
    rig.s().map.zoom = c.zoom;
    const TextMultipliers m = setTextSize(*rig.gfx, rig.s().map, c.points, kSansSerifFont, kVertDir, 4);
    EXPECT_EQ(m.x, c.multX) << c.name;
    EXPECT_EQ(m.y, c.multY) << c.name;
    EXPECT_EQ(rig.gfx->textSettings().direction, kVertDir) << c.name;
    EXPECT_EQ(rig.gfx->textSettings().charSize, 4) << c.name;
  }
}

TEST(GraphDisplay, LipsTextWithItsQuoteRightBehindTheCommand) {
  // "TEXT" ended by its opening quote: the text is read from that quote.
  Drawn d("MAP 300,600; TEXT'ab';\r\nEXIT;", GraphKind::OriginalLips);
  Rig ref("", Adapter::Ega);
  drawReferenceText(ref, 64, 90, "ab", 10);
  EXPECT_TRUE(d.rig.fb.pixels == ref.fb.pixels);
}

}  // namespace
}  // namespace tl
