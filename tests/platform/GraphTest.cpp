// The graphics kernel's effects, pixel by pixel, in small framebuffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/Graph.h"

namespace tl {
namespace {

// The framebuffer as text: '.' for colour 0, a hex digit otherwise, one row a line.
std::string picture(const Framebuffer& fb) {
  std::string out;
  for (int y = 0; y < fb.height; ++y) {
    // Masking with 15 keeps the low four bits, so colour 14 prints as 'e', and a colour above 15
    // would print as its low nibble (16 as '0').
    for (int x = 0; x < fb.width; ++x) out += "0123456789abcdef"[fb.at(x, y) & 15];
    out += '\n';
  }
  // Zeros become '.' only after the whole text is built, so blank pixels stand out in a failed
  // comparison.
  for (char& c : out)
    if (c == '0') c = '.';
  return out;
}

struct Small {
  explicit Small(int w, int h) : fb(makeFb(w, h)), g(fb, Adapter::Vga) {}
  static Framebuffer makeFb(int w, int h) {
    Framebuffer f;
    f.resize(w, h);
    return f;
  }
  // Members are built in declaration order, so fb is already sized when g is constructed on it.
  Framebuffer fb;
  Graph g;
};

// Reference: the midpoint line stepped from the end with the smaller major
// coordinate, every pixel, no clipping.
std::set<std::pair<long long, long long>> referenceLine(long long x1, long long y1, long long x2, long long y2) {
  std::set<std::pair<long long, long long>> px;
  // Ties go to x, so a 45-degree line steps along x.
  bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1, a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  // Stepping always from the smaller major coordinate makes the pixel set the same whichever end
  // the caller gives first.
  if (a1 > a2) std::swap(a1, a2), std::swap(b1, b2);
  long long m = a2 - a1, d = std::llabs(b2 - b1), s = b2 >= b1 ? 1 : -1;
  for (long long k = 0; k <= m; ++k) {
    // This is kd/m rounded with halves going up. For 0,0 to 5,2 (m 5, d 2) the offsets for k 0..5
    // are 0,0,1,1,2,2, which is the "shallow" picture below. The m == 0 guard covers a single
    // point.
    long long off = m == 0 ? 0 : (2 * k * d + m) / (2 * m);
    // long long keeps 2*k*d from overflowing for the 60000-wide test lines, where it reaches about
    // 5e9.
    long long a = a1 + k, b = b1 + s * off;
    px.insert(xMajor ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  return px;
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  const char* expected;
};

// Colour 15 is what line uses when no colour was set, shown as 'f'. The last case keeps only
// columns 0..2 of a line from -3 to 2.
TEST(GraphLine, DrawsExactPixels) {
  const LineCase cases[] = {
      {"horizontal", 1, 1, 5, 1, "......\n.fffff\n......\n......\n"},
      {"vertical", 2, 0, 2, 3, "..f...\n..f...\n..f...\n..f...\n"},
      {"diagonal", 0, 0, 3, 3, "f.....\n.f....\n..f...\n...f..\n"},
      {"shallow", 0, 0, 5, 2, "ff....\n..ff..\n....ff\n......\n"},
      {"reversed shallow", 5, 2, 0, 0, "ff....\n..ff..\n....ff\n......\n"},
      {"point", 4, 3, 4, 3, "......\n......\n......\n....f.\n"},
      {"off screen partly", -3, 1, 2, 1, "......\nfff...\n......\n......\n"},
  };
  for (const LineCase& c : cases) {
    Small s(6, 4);
    s.g.line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(picture(s.fb), c.expected) << c.name;
  }
}

TEST(GraphLine, ReverseCoversSamePixels) {
  const int lines[][4] = {{0, 0, 9, 4}, {1, 7, 8, 2}, {3, 0, 5, 9}, {9, 9, 0, 0}, {0, 5, 9, 6}, {2, 1, 7, 4}};
  // Each direction draws on its own fresh screen, so any pixel that depends on the starting end
  // shows up as a difference.
  for (const auto& l : lines) {
    Small a(10, 10), b(10, 10);
    a.g.line(l[0], l[1], l[2], l[3]);
    b.g.line(l[2], l[3], l[0], l[1]);
    EXPECT_EQ(picture(a.fb), picture(b.fb)) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  }
}

// Clipping picks the visible part of the very line drawn unclipped, also for
// lines with ends far outside the screen.
TEST(GraphLine, ClippingKeepsTheLinesOwnPixels) {
  const long long lines[][4] = {
      {-30000, -20000, 30000, 25000}, {-500, 37, 900, 3}, {5, -32768, 11, 32767}, {40, -7, -3, 40},
      {17, 2, 17, 90},                {-100, 20, 100, 20}, {29, 29, 0, 0},        {-7, 33, 44, -9},
      {3, -1000, 20, 1000},           {31000, 5, -31000, 6}};
  // Screen pixels inside this corner-inclusive rectangle are the only ones the clipped drawing may
  // touch.
  const int vx1 = 5, vy1 = 4, vx2 = 24, vy2 = 19;
  for (const auto& l : lines) {
    Small s(30, 25);
    s.g.setViewPort(vx1, vy1, vx2, vy2, true);
    // Viewport coordinates: subtract the corner.
    s.g.line(static_cast<int>(l[0] - vx1), static_cast<int>(l[1] - vy1), static_cast<int>(l[2] - vx1),
             static_cast<int>(l[3] - vy1));
    Framebuffer want;
    want.resize(30, 25);
    // The expected picture is the unclipped reference line cut to the viewport, in colour 15, in
    // screen coordinates.
    for (auto [x, y] : referenceLine(l[0], l[1], l[2], l[3]))
      if (x >= vx1 && x <= vx2 && y >= vy1 && y <= vy2) want.set(static_cast<int>(x), static_cast<int>(y), 15);
    EXPECT_EQ(picture(s.fb), picture(want)) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  }
}

TEST(GraphViewPort, ClipsAndKeepsScreenCoordinatesAtCornerZero) {
  Small s(8, 5);
  s.g.setViewPort(0, 0, 7, 2, true);  // a graph area above row 3
  // With the reference stepping this line puts column 0 in row 0, columns 1..2 in row 1 and
  // columns 3..4 in row 2. Rows 3 and 4 fall outside the viewport, so the next line along row 4
  // leaves no pixels.
  s.g.line(0, 0, 7, 4);
  s.g.line(1, 4, 6, 4);
  EXPECT_EQ(picture(s.fb),
            "f.......\n"
            ".ff.....\n"
            "...ff...\n"
            "........\n"
            "........\n");
}

TEST(GraphViewPort, ClipOffDrawsOnWholeScreen) {
  Small s(6, 4);
  s.g.setViewPort(1, 1, 2, 2, false);
  // The viewport corner still shifts coordinates when clipping is off: x -1..4 at y 1 becomes
  // screen columns 0..5 of row 2.
  s.g.line(-1, 1, 4, 1);  // screen row 2, columns 0..5
  EXPECT_EQ(picture(s.fb), "......\n......\nffffff\n......\n");
}

TEST(GraphViewPort, RefusesRectangleOutsideScreen) {
  Small s(6, 4);
  s.g.setViewPort(0, 0, 5, 2, true);
  // In turn: left below 0, right past width 6, left after right, top after bottom, and bottom past
  // height 4.
  const int bad[][4] = {{-1, 0, 5, 3}, {0, 0, 6, 3}, {3, 0, 2, 3}, {0, 3, 5, 2}, {0, 0, 5, 4}};
  for (const auto& b : bad) {
    s.g.setViewPort(b[0], b[1], b[2], b[3], true);
    EXPECT_EQ(s.g.graphResult(), grError);
    // A refused rectangle leaves the earlier viewport in force.
    EXPECT_EQ(s.g.viewPort().bottom, 2);
  }
  // Each loop pass set the error again. The read inside the last pass is what makes this one grOk.
  EXPECT_EQ(s.g.graphResult(), grOk) << "reading the result resets it";
}

TEST(GraphViewPort, ClearViewPortPaintsOnlyTheViewPortBlack) {
  Small s(6, 4);
  std::fill(s.fb.pixels.begin(), s.fb.pixels.end(), 9);
  s.g.setViewPort(1, 1, 3, 2, true);
  s.g.moveTo(2, 1);
  // Only the viewport's 3 by 2 block becomes colour 0, and the current position goes from 2,1 back
  // to 0,0.
  s.g.clearViewPort();
  EXPECT_EQ(picture(s.fb), "999999\n9...99\n9...99\n999999\n");
  EXPECT_EQ(s.g.getX(), 0);
  EXPECT_EQ(s.g.getY(), 0);
}

TEST(GraphWriteMode, CopyOverwritesXorCombines) {
  Small s(5, 3);
  std::fill(s.fb.pixels.begin(), s.fb.pixels.end(), 6);
  s.g.setColor(14);
  s.g.line(0, 0, 4, 0);
  s.g.setWriteMode(WriteMode::Xor);
  s.g.line(0, 1, 4, 1);
  // Row 0 is overwritten with 14 in copy mode. Row 1 is 6 xor 14, and row 2 is never touched.
  EXPECT_EQ(picture(s.fb), "eeeee\n88888\n66666\n");  // 6 xor 14 = 8
}

TEST(GraphWriteMode, XorTwiceRestoresTheScreen) {
  struct Shape {
    const char* name;
    int thickness;
    bool rectangle;
    int x1, y1, x2, y2;
  };
  const Shape shapes[] = {
      {"thin rectangle", 1, true, 2, 2, 12, 9},     {"thick rectangle", 3, true, 3, 3, 11, 8},
      {"thick diagonal", 3, false, 0, 0, 13, 10},   {"thin steep line", 1, false, 4, 0, 6, 11},
      {"flat rectangle", 1, true, 1, 5, 13, 5},     {"thick clipped", 3, true, -2, -2, 7, 20},
  };
  for (const Shape& sh : shapes) {
    Small s(14, 12);
    // Since 7 and 16 share no factor, any 16 pixels in a row get all 16 colours, so every xor
    // result differs from its neighbours.
    for (size_t i = 0; i < s.fb.pixels.size(); ++i) s.fb.pixels[i] = static_cast<uint8_t>(i * 7 % 16);
    const std::string before = picture(s.fb);
    s.g.setWriteMode(WriteMode::Xor);
    s.g.setColor(14);
    s.g.setLineStyle(0, 0, sh.thickness);
    for (int pass = 0; pass < 2; ++pass) {
      if (sh.rectangle)
        s.g.rectangle(sh.x1, sh.y1, sh.x2, sh.y2);
      else
        s.g.line(sh.x1, sh.y1, sh.x2, sh.y2);
      // The first pass must change the screen, otherwise restoring it after the second pass would
      // prove nothing.
      if (pass == 0) {
        EXPECT_NE(picture(s.fb), before) << sh.name;
      }
    }
    EXPECT_EQ(picture(s.fb), before) << sh.name;
  }
}

TEST(GraphWriteMode, XorRectangleFlipsCornersOnce) {
  Small s(5, 4);
  s.g.setWriteMode(WriteMode::Xor);
  s.g.setColor(15);
  // A corner shared by two sides would be flipped back to 0 if both sides drew it. All four
  // corners come out 15 here.
  s.g.rectangle(0, 0, 4, 3);
  EXPECT_EQ(picture(s.fb), "fffff\nf...f\nf...f\nfffff\n");
}

TEST(GraphLineStyle, ThicknessTable) {
  struct Case {
    int thickness;
    int expectedThickness;
    int result;
    const char* picture;
  };
  const Case cases[] = {
      {1, 1, grOk, ".......\n.......\n.fffff.\n.......\n.......\n"},
      {2, 2, grOk, ".......\n.......\n.fffff.\n.......\n.......\n"},
      {0, 0, grOk, ".......\n.......\n.fffff.\n.......\n.......\n"},
      {3, 3, grOk, ".......\n.fffff.\n.fffff.\n.fffff.\n.......\n"},
      {4, 3, grError, ".......\n.fffff.\n.fffff.\n.fffff.\n.......\n"},  // refused: stays thick
  };
  for (const Case& c : cases) {
    Small s(7, 5);
    // Each case starts thick, so the refused thickness 4 shows that the thickness stays 3.
    // Thicknesses 0, 1 and 2 all draw a single row.
    s.g.setLineStyle(0, 0, kThickWidth);
    s.g.setLineStyle(0, 0, c.thickness);
    EXPECT_EQ(s.g.graphResult(), c.result) << c.thickness;
    EXPECT_EQ(s.g.lineSettings().thickness, c.expectedThickness) << c.thickness;
    s.g.line(1, 2, 5, 2);
    EXPECT_EQ(picture(s.fb), c.picture) << c.thickness;
  }
}

TEST(GraphLineStyle, ThickVerticalLineWidensAcross) {
  Small s(5, 4);
  s.g.setLineStyle(0, 0, kThickWidth);
  s.g.line(2, 0, 2, 2);
  // A thick vertical line spreads over columns 1..3 rather than over rows.
  EXPECT_EQ(picture(s.fb), ".fff.\n.fff.\n.fff.\n.....\n");
}

TEST(GraphPosition, MoveToLineToAndLineMoveAsTheyShould) {
  Small s(6, 4);
  s.g.moveTo(1, 1);
  s.g.lineTo(4, 1);
  EXPECT_EQ(s.g.getX(), 4);
  EXPECT_EQ(s.g.getY(), 1);
  s.g.line(0, 3, 5, 3);  // Line leaves the current position alone
  EXPECT_EQ(s.g.getX(), 4);
  s.g.rectangle(0, 0, 1, 1);
  EXPECT_EQ(s.g.getX(), 4);
  s.g.lineTo(4, 3);
  // Row 1 combines the lineTo (columns 1..4) with the rectangle's lower side (columns 0..1).
  // Column 4 rows 1..3 is the last lineTo, starting from the position the first lineTo left.
  EXPECT_EQ(picture(s.fb), "ff....\nfffff.\n....f.\nffffff\n");
}

TEST(GraphMode, InitGraphSizesTheScreenForEachAdapter) {
  struct Case {
    Adapter adapter;
    int maxX, maxY;
  };
  const Case cases[] = {{Adapter::Cga, 639, 199},      {Adapter::Mcga, 639, 479},   {Adapter::Ega, 639, 349},
                        {Adapter::Ega64, 639, 349},    {Adapter::EgaMono, 639, 349}, {Adapter::HercMono, 719, 347},
                        {Adapter::Att400, 639, 399},   {Adapter::Vga, 639, 479}};
  for (const Case& c : cases) {
    Framebuffer fb;
    Graph g(fb, c.adapter);
    Adapter a = Adapter::None;
    int mode = -1;
    // detectGraph reports the adapter the Graph was built with.
    g.detectGraph(a, mode);
    EXPECT_EQ(a, c.adapter);
    g.setColor(3);
    g.setWriteMode(WriteMode::Xor);
    // The colour and write mode set just before are reset by initGraph to 15 and copy, and the
    // viewport becomes the whole adapter screen.
    g.initGraph(a, mode);
    EXPECT_EQ(g.graphResult(), grOk);
    EXPECT_TRUE(g.started());
    EXPECT_EQ(g.getMaxX(), c.maxX);
    EXPECT_EQ(g.getMaxY(), c.maxY);
    EXPECT_EQ(g.getColor(), 15);
    EXPECT_EQ(g.writeMode(), WriteMode::Copy);
    EXPECT_EQ(g.viewPort().right, c.maxX);
    EXPECT_EQ(g.viewPort().bottom, c.maxY);
  }
}

TEST(GraphMode, RefusedAdaptersDoNotStart) {
  // These three adapters fail with grNotDetected and leave the graph unstarted.
  for (Adapter a : {Adapter::Ibm8514, Adapter::Pc3270, Adapter::None}) {
    Framebuffer fb;
    Graph g(fb, a);
    g.initGraph(a, 0);
    EXPECT_EQ(g.graphResult(), grNotDetected);
    EXPECT_FALSE(g.started());
  }
  EXPECT_EQ(Graph::graphErrorMsg(grNotDetected), "Graphics hardware not detected");
}

TEST(GraphMode, AdapterNamesOfTheCommandLine) {
  EXPECT_EQ(adapterFromName("herc"), Adapter::HercMono);
  EXPECT_EQ(adapterFromName("pc3270"), Adapter::Pc3270);
  EXPECT_EQ(adapterFromName("ega64"), Adapter::Ega64);
  // An unknown name gives an empty optional rather than a default adapter.
  EXPECT_FALSE(adapterFromName("VGA2").has_value());
}

// ---- text ------------------------------------------------------------------

struct Box {
  // The box starts inverted so that the first inked pixel sets all four edges. With no ink, count
  // stays 0 and the edges stay inverted.
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1, count = 0;
};
Box inkBox(const Framebuffer& fb) {
  Box b;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (fb.at(x, y)) {
        b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y), b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
        ++b.count;
      }
  return b;
}

void labelStyle(Graph& g, int direction, int mx = 57, int my = 45) {
  // The x factor mx/100 and the y factor my/100 are independent, as the size test below shows.
  g.setUserCharSize(mx, 100, my, 100);
  // Left and bottom justification make the given point the left end of the baseline.
  g.setTextJustify(HJustify::Left, VJustify::Bottom);
  g.setTextStyle(kSansSerifFont, direction, 0);
}

TEST(GraphText, HorizontalCapitalSitsOnTheBaseline) {
  Small s(80, 60);
  labelStyle(s.g, kHorizDir);
  s.g.outTextXY(10, 40, "M");
  Box b = inkBox(s.fb);
  EXPECT_EQ(b.y2, 40);
  // The capital's top is exactly textHeight above its bottom row on the baseline.
  EXPECT_EQ(b.y1, 40 - s.g.textHeight("M"));
  EXPECT_GE(b.x1, 10);
  EXPECT_LE(b.x2, 10 + s.g.textWidth("M"));
}

TEST(GraphText, VerticalTextIsTurnedCounterClockwise) {
  Small s(60, 80);
  labelStyle(s.g, kVertDir);
  s.g.outTextXY(40, 70, "M");
  Box b = inkBox(s.fb);
  EXPECT_EQ(b.x2, 40);  // the baseline is the right edge
  EXPECT_EQ(b.x1, 40 - s.g.textHeight("M"));
  EXPECT_LE(b.y2, 70);  // reads upward from the point
  // Turned text lies left of x 40 by its height and runs from y 70 upward at most its width.
  EXPECT_GE(b.y1, 70 - s.g.textWidth("M"));
  // "L" turned: its foot runs upward along the baseline on the right.
  Small l(60, 80);
  labelStyle(l.g, kVertDir);
  l.g.outTextXY(40, 70, "L");
  Box lb = inkBox(l.fb);
  int baselineRun = 0;
  // Counts inked pixels in the baseline column. The foot of a turned L lies along it, covering
  // more than half the glyph's extent.
  for (int y = 0; y < 80; ++y) baselineRun += l.fb.at(40, y) != 0;
  EXPECT_GT(baselineRun, (lb.y2 - lb.y1) / 2);
}

TEST(GraphText, WidthAndHeightFollowTheUserSize) {
  Small s(10, 10);
  labelStyle(s.g, kHorizDir, 57, 45);
  const int w = s.g.textWidth("Temperature"), h = s.g.textHeight("x");
  // The height does not depend on the letters, so "x" and "Mg" measure alike.
  EXPECT_EQ(h, s.g.textHeight("Mg")) << "the height is the capital M's whatever the string";
  labelStyle(s.g, kHorizDir, 114, 90);
  // Doubling both factors doubles width and height, give or take a pixel of rounding.
  EXPECT_NEAR(s.g.textWidth("Temperature"), 2 * w, 1);
  EXPECT_NEAR(s.g.textHeight("x"), 2 * h, 1);
  labelStyle(s.g, kHorizDir, 57, 15);  // a vertical screen factor of 3
  EXPECT_EQ(s.g.textWidth("Temperature"), w);
  // A y factor one third of the first one shrinks only the height, by three, while the width
  // stays.
  EXPECT_NEAR(s.g.textHeight("x"), h / 3.0, 1);
}

TEST(GraphText, NonPositiveUserSizesDrawNothing) {
  // In turn: x numerator 0, x denominator 0, negative x numerator, and negative y numerator.
  const int sizes[][4] = {{0, 100, 45, 100}, {57, 0, 45, 100}, {-57, 100, 45, 100}, {57, 100, -1, 100}};
  for (const auto& z : sizes) {
    Small s(40, 40);
    s.g.setUserCharSize(z[0], z[1], z[2], z[3]);
    s.g.setTextStyle(kSansSerifFont, kHorizDir, 0);
    s.g.setTextJustify(HJustify::Left, VJustify::Bottom);
    s.g.moveTo(5, 30);
    s.g.outText("Hello");
    EXPECT_EQ(inkBox(s.fb).count, 0);
    EXPECT_EQ(s.g.textWidth("Hello"), 0);
    EXPECT_EQ(s.g.textHeight("Hello"), 0);
    // Nothing drawn means no advance either: the position stays at x 5.
    EXPECT_EQ(s.g.getX(), 5);
  }
}

TEST(GraphText, OutTextAdvancesTheCurrentPosition) {
  Small s(200, 100);
  labelStyle(s.g, kHorizDir);
  s.g.moveTo(10, 50);
  s.g.outText("ab");
  EXPECT_EQ(s.g.getX(), 10 + s.g.textWidth("ab"));
  EXPECT_EQ(s.g.getY(), 50);
  // Drawn in two parts, a text ends where the whole text would.
  Small whole(200, 100);
  labelStyle(whole.g, kHorizDir);
  whole.g.moveTo(10, 50);
  whole.g.outText("abab");
  s.g.outText("ab");
  // Two halves end at the same x as the whole four-letter text, so the separate measurements add
  // up exactly here.
  EXPECT_EQ(s.g.getX(), whole.g.getX());

  labelStyle(s.g, kVertDir);
  s.g.moveTo(50, 90);
  s.g.outText("xyz");
  EXPECT_EQ(s.g.getX(), 50);
  // Vertical text moves the position up by the text width and leaves x alone.
  EXPECT_EQ(s.g.getY(), 90 - s.g.textWidth("xyz"));

  s.g.setTextJustify(HJustify::Centre, VJustify::Bottom);
  s.g.outText("xyz");
  EXPECT_EQ(s.g.getY(), 90 - s.g.textWidth("xyz")) << "only left-justified text moves the position";
}

TEST(GraphText, OutTextXYLeavesThePositionAlone) {
  Small s(100, 50);
  labelStyle(s.g, kHorizDir);
  s.g.moveTo(3, 4);
  s.g.outTextXY(10, 40, "Hi");
  EXPECT_EQ(s.g.getX(), 3);
  EXPECT_EQ(s.g.getY(), 4);
}

TEST(GraphText, BytesOutsideTheFontAdvanceLikeASpace) {
  Small s(100, 50);
  labelStyle(s.g, kHorizDir);
  // Byte 1 measures like a space, so these strings are equally wide.
  EXPECT_EQ(s.g.textWidth("a\x01" "b"), s.g.textWidth("a b"));
  EXPECT_EQ(s.g.textWidth("\x9f"), s.g.textWidth(" "));
  s.g.outTextXY(5, 40, "\x80\x9f\x7f");
  // These bytes draw no ink at all.
  EXPECT_EQ(inkBox(s.fb).count, 0);
}

TEST(GraphText, TextIgnoresXorModeAndThickness) {
  Small a(100, 50), b(100, 50);
  for (Small* s : {&a, &b}) labelStyle(s->g, kHorizDir);
  b.g.setWriteMode(WriteMode::Xor);
  b.g.setLineStyle(0, 0, kThickWidth);
  a.g.outTextXY(5, 40, "Kx");
  b.g.outTextXY(5, 40, "Kx");
  // In xor mode this second drawing would clear the text. Matching the copy-mode picture shows
  // text is painted in copy mode and at thin width.
  b.g.outTextXY(5, 40, "Kx");  // a second drawing does not erase it
  EXPECT_EQ(picture(a.fb), picture(b.fb));
}

TEST(GraphText, TextIsClippedToTheViewPort) {
  Small s(100, 50);
  labelStyle(s.g, kHorizDir, 200, 200);
  s.g.setViewPort(0, 0, 99, 19, true);
  // The large size makes the glyphs tall enough to reach up into the 20-row viewport, so the test
  // sees ink cut off at row 19.
  s.g.outTextXY(0, 40, "MMMM");  // baseline below the viewport
  Box b = inkBox(s.fb);
  EXPECT_GT(b.count, 0);
  EXPECT_LE(b.y2, 19);
}

TEST(GraphText, JustificationMovesTheText) {
  Small left(120, 60), right(120, 60);
  labelStyle(left.g, kHorizDir);
  labelStyle(right.g, kHorizDir);
  right.g.setTextJustify(HJustify::Right, VJustify::Top);
  left.g.outTextXY(10, 40, "Tag");
  const int w = right.g.textWidth("Tag"), h = right.g.textHeight("Tag");
  // Right and top justification at the far corner of the text's box put the ink where left and
  // bottom justification put it at 10,40.
  right.g.outTextXY(10 + w, 40 - h, "Tag");
  EXPECT_EQ(picture(left.fb), picture(right.fb));
}

TEST(GraphText, BitmapFontMeasuresEightPixelCells) {
  Small s(40, 20);
  s.g.setTextStyle(kDefaultFont, kHorizDir, 1);
  s.g.setTextJustify(HJustify::Left, VJustify::Top);
  // The bitmap font gives each character an 8 by 8 cell at size 1: 3 letters are 24 pixels wide,
  // and size 2 doubles that to 48.
  EXPECT_EQ(s.g.textWidth("abc"), 24);
  EXPECT_EQ(s.g.textHeight("abc"), 8);
  s.g.setTextStyle(kDefaultFont, kHorizDir, 2);
  EXPECT_EQ(s.g.textWidth("abc"), 48);
  s.g.setTextStyle(1, kHorizDir, 0);  // the triplex font is not registered
  EXPECT_EQ(s.g.graphResult(), grFontNotFound);
  // A font that cannot be found leaves the default font selected.
  EXPECT_EQ(s.g.textSettings().font, kDefaultFont);
  s.g.setTextStyle(kDefaultFont, kHorizDir, 1);
  s.g.outTextXY(0, 0, "\xdb");  // the full block fills its cell
  // With top-left justification at 0,0, the full-cell character inks exactly 64 pixels, columns
  // and rows 0..7.
  EXPECT_EQ(inkBox(s.fb).count, 64);
  EXPECT_EQ(inkBox(s.fb).x2, 7);
  EXPECT_EQ(inkBox(s.fb).y2, 7);
}

}  // namespace
}  // namespace tl
