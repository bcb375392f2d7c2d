// The text console on the graphics screen: cells, the window, the cursor,
// wrapping, scrolling, clearing, the trace of each event, line reading, and
// the runtime's number formatting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TestSupport.h"
#include "platform/ConsoleFont.h"
#include "platform/Console.h"
#include "platform/Framebuffer.h"
#include "platform/Graph.h"

namespace tl {
namespace {

using test::Rig;

// A console on a started VGA screen with the given text window.
struct OnScreen {
  // Builds the rig, then detects and starts the graphics mode before attaching the console,
  // because a console that is not attached draws nothing (see ConsoleBeforeGraphics).
  explicit OnScreen(std::string_view keys = "", Adapter adapter = Adapter::Vga, int lineHeight = 16)
      : rig(keys, adapter) {
    Adapter a;
    int mode;
    // detectGraph fills the adapter and mode through its reference parameters, and initGraph then
    // uses them.
    rig.gfx->detectGraph(a, mode);
    rig.gfx->initGraph(a, mode);
    rig.con->attachToGraphics(lineHeight);
  }
  Console& con() { return *rig.con; }
  Framebuffer& fb() { return rig.fb; }
  Rig rig;
};

// The cell's pixels match the glyph: ink where the glyph has bits, black elsewhere.
bool cellShows(const Framebuffer& fb, int absCol, int absLine, int lineHeight, uint8_t ch, uint8_t ink) {
  // The glyph is one byte per pixel row, with the leftmost pixel in the high bit, as the mask 0x80
  // >> c reads it.
  const uint8_t* rows = consoleGlyph(lineHeight, ch);
  for (int r = 0; r < lineHeight; ++r)
    for (int c = 0; c < 8; ++c) {
      const bool on = rows[r] & (0x80 >> c);
      if (fb.at((absCol - 1) * 8 + c, (absLine - 1) * lineHeight + r) != (on ? ink : 0)) return false;
    }
  return true;
}

TEST(ConsoleScreen, RowsAndColumnsOfEachMode) {
  struct Case {
    Adapter adapter;
    int lineHeight, columns, rows;
  };
  // The last row counted from 0 is the largest y div lineHeight (VGA 29, CGA 24, EGA 24).
  const Case cases[] = {{Adapter::Vga, 16, 80, 30},
                        {Adapter::Cga, 8, 80, 25},
                        {Adapter::Ega, 14, 80, 25},
                        {Adapter::HercMono, 14, 90, 25},
                        {Adapter::Att400, 14, 80, 29}};
  // Each case also checks that the starting text window reaches the bottom row of the screen.
  for (const Case& c : cases) {
    OnScreen s("", c.adapter, c.lineHeight);
    EXPECT_EQ(s.con().screenColumns(), c.columns);
    EXPECT_EQ(s.con().screenRows(), c.rows);
    EXPECT_EQ(s.con().textWindow().bottom, c.rows);
  }
}

TEST(ConsoleWrite, DrawsGlyphsAtTheCursorInTheWindow) {
  OnScreen s;
  s.con().window(1, 28, 80, 30);
  s.con().gotoXY(3, 2);
  s.con().write("Ab");
  EXPECT_TRUE(cellShows(s.fb(), 3, 29, 16, 'A', 7)) << "written text is light grey";
  EXPECT_TRUE(cellShows(s.fb(), 4, 29, 16, 'b', 7));
  EXPECT_EQ(s.con().whereX(), 5);
  EXPECT_EQ(s.con().whereY(), 2);
  s.con().textColor(15);
  s.con().write("c");
  EXPECT_TRUE(cellShows(s.fb(), 5, 29, 16, 'c', 15)) << "echo is white";
}

// Label text is Latin-1: e acute and the degree sign show with the font's own
// glyphs (those the PC character set has at 130 and 248), in every cell height.
TEST(ConsoleWrite, Latin1TextShowsTheFontsGlyphs) {
  // Each height is written at the default cursor in the top-left cell. The first two glyphs
  // therefore occupy x 0..7 and 8..15 in rows 0..h-1.
  for (auto [adapter, h] : {std::pair{Adapter::Vga, 16}, std::pair{Adapter::Ega, 14}, std::pair{Adapter::Cga, 8}}) {
    OnScreen s("", adapter, h);
    s.con().write("\xE9\xB0" "e");
    const uint8_t* eAcute = consoleGlyph(h, 130);
    const uint8_t* degree = consoleGlyph(h, 248);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(s.fb().at(c, r), (eAcute[r] & (0x80 >> c)) ? 7 : 0) << h;
        EXPECT_EQ(s.fb().at(8 + c, r), (degree[r] & (0x80 >> c)) ? 7 : 0) << h;
      }
    EXPECT_TRUE(cellShows(s.fb(), 3, 1, h, 'e', 7));
    // This fails if the Latin-1 byte falls back to its base letter.
    EXPECT_FALSE(cellShows(s.fb(), 1, 1, h, 'e', 7)) << "e acute is not a plain e";
  }
}

TEST(ConsoleWrite, CellBackgroundIsBlack) {
  OnScreen s;
  // Every pixel starts at 14, so a pixel the write leaves alone stays 14. cellShows then proves
  // that the glyph's empty bits were painted 0.
  std::fill(s.fb().pixels.begin(), s.fb().pixels.end(), 14);
  s.con().write("i");
  EXPECT_TRUE(cellShows(s.fb(), 1, 1, 16, 'i', 7));
  // Pixel (8, 0) is the first pixel of cell 2, right next to the written cell.
  EXPECT_EQ(s.fb().at(8, 0), 14) << "the next cell is untouched";
}

TEST(ConsoleWrite, WrapsAtTheWindowsRightEdge) {
  OnScreen s;
  s.con().window(11, 5, 20, 7);  // ten columns
  s.con().write("0123456789ab");
  EXPECT_EQ(s.con().whereX(), 3);
  EXPECT_EQ(s.con().whereY(), 2);
  EXPECT_TRUE(cellShows(s.fb(), 20, 5, 16, '9', 7));
  EXPECT_TRUE(cellShows(s.fb(), 11, 6, 16, 'a', 7));
  EXPECT_EQ(s.fb().at(20 * 8 + 3, 4 * 16 + 8), 0) << "nothing beyond the window";
}

TEST(ConsoleWrite, LineEndOnTheLastLineScrollsOnlyTheWindow) {
  OnScreen s;
  s.con().window(2, 3, 5, 4);  // two lines of four columns
  // Paint the cell left of the window: the scroll must not move it.
  s.fb().set(3, 2 * 16 + 20, 9);
  s.con().write("A");
  s.con().newline();
  s.con().write("B");
  s.con().newline();
  EXPECT_EQ(s.con().whereX(), 1);
  EXPECT_EQ(s.con().whereY(), 2);
  EXPECT_TRUE(cellShows(s.fb(), 2, 3, 16, 'B', 7));
  EXPECT_TRUE(cellShows(s.fb(), 2, 4, 16, ' ', 7));
  EXPECT_EQ(s.fb().at(3, 2 * 16 + 20), 9);
  // Filling the last line to its end wraps and scrolls as well.
  s.con().write("wxyz");
  EXPECT_EQ(s.con().whereY(), 2);
  EXPECT_TRUE(cellShows(s.fb(), 5, 3, 16, 'z', 7));
}

TEST(ConsoleClear, ClrScrAndClrEolPaintBlack) {
  OnScreen s;
  std::fill(s.fb().pixels.begin(), s.fb().pixels.end(), 14);
  s.con().window(1, 28, 80, 30);
  s.con().gotoXY(5, 2);
  s.con().clrEol();
  EXPECT_EQ(test::countColour(s.fb(), 14, 4 * 8, 28 * 16, 639, 29 * 16 - 1), 0);
  EXPECT_EQ(test::countColour(s.fb(), 14, 0, 28 * 16, 4 * 8 - 1, 29 * 16 - 1), 32 * 16) << "left of the cursor kept";
  EXPECT_EQ(s.con().whereX(), 5);
  // clrScr blanks only the window, y 432..479, and puts the cursor back at (1, 1).
  s.con().clrScr();
  EXPECT_EQ(test::countColour(s.fb(), 14, 0, 27 * 16, 639, 479), 0);
  EXPECT_EQ(test::countColour(s.fb(), 14, 0, 0, 639, 27 * 16 - 1), 640 * 27 * 16) << "above the window kept";
  EXPECT_EQ(s.con().whereX(), 1);
  EXPECT_EQ(s.con().whereY(), 1);
}

TEST(ConsoleCursor, GotoXYIsRelativeToTheWindowAndIgnoresCellsOutsideIt) {
  OnScreen s;
  s.con().window(1, 28, 80, 30);
  s.con().gotoXY(79, 3);
  EXPECT_EQ(s.con().whereX(), 79);
  EXPECT_EQ(s.con().whereY(), 3);
  // Each of these pairs is outside 1..80 by 1..3, so the cursor stays at (79, 3).
  const int bad[][2] = {{0, 1}, {81, 1}, {1, 4}, {1, 0}};
  for (const auto& b : bad) {
    s.con().gotoXY(b[0], b[1]);
    EXPECT_EQ(s.con().whereX(), 79);
    EXPECT_EQ(s.con().whereY(), 3);
  }
  s.con().write("q");
  EXPECT_TRUE(cellShows(s.fb(), 79, 30, 16, 'q', 7));
}

TEST(ConsoleCursor, WindowOutsideTheScreenIsIgnored) {
  OnScreen s;
  s.con().window(1, 28, 80, 30);
  // Column 81 is past the 80 columns, and the next call has left greater than right. Both calls
  // leave the window as it was.
  s.con().window(1, 28, 81, 30);
  s.con().window(5, 3, 4, 3);
  EXPECT_EQ(s.con().textWindow().top, 28);
  EXPECT_EQ(s.con().textWindow().right, 80);
}

TEST(ConsoleGlyph, XorGlyphTwiceRestoresTheScreen) {
  for (uint8_t glyph : {uint8_t{219}, uint8_t{95}}) {
    OnScreen s;
    // Colours 0..12 spread over the screen, so an XOR of the glyph visibly changes the cells it
    // covers. A second XOR cancels the first.
    for (size_t i = 0; i < s.fb().pixels.size(); ++i) s.fb().pixels[i] = static_cast<uint8_t>(i % 13);
    const auto before = s.fb().pixels;
    s.con().window(1, 28, 80, 30);
    s.con().gotoXY(4, 1);
    s.con().xorGlyph(glyph);
    EXPECT_NE(s.fb().pixels, before);
    EXPECT_EQ(s.con().whereX(), 4) << "the cursor does not move";
    s.con().xorGlyph(glyph);
    EXPECT_EQ(s.fb().pixels, before);
  }
}

TEST(ConsoleGlyph, BlockCoversTheCellUnderscoreItsFoot) {
  OnScreen s;
  s.con().window(1, 28, 80, 30);
  s.con().xorGlyph(219);
  // After window the cursor is at (1, 1), which is x 0..7 and y 432..447 on a black screen. Only
  // that cell's 128 pixels become 7.
  EXPECT_EQ(test::countColour(s.fb(), 7, 0, 27 * 16, 7, 28 * 16 - 1), 8 * 16);
  EXPECT_EQ(test::countColour(s.fb(), 7), 8 * 16);
  s.con().gotoXY(2, 1);
  s.con().xorGlyph(95);
  const int underscore = test::countColour(s.fb(), 7, 8, 27 * 16, 15, 28 * 16 - 1);
  EXPECT_GE(underscore, 8);
  // The underscore's cell is x 8..15. Its top 12 rows, y 432..443, stay clear.
  EXPECT_EQ(test::countColour(s.fb(), 7, 8, 27 * 16, 15, 27 * 16 + 11), 0) << "nothing in the upper rows";
}

TEST(ConsoleTrace, EachEventIsOneLine) {
  OnScreen s;
  s.con().window(1, 28, 80, 30);
  // The starting text is taken after capture begins, so the comparison sees only the events below.
  // writeLine shows up as a text line followed by a newline line.
  s.rig.trace.captureInMemory(true);
  const std::string start = s.rig.traceText();
  s.con().write("F1 Add");
  s.con().gotoXY(1, 2);
  s.con().clrEol();
  s.con().writeLine("x");
  s.con().clrScr();
  EXPECT_EQ(s.rig.traceText().substr(start.size()),
            "text \"F1 Add\"\ngoto 1 2\nclreol\ntext \"x\"\nnewline\nclear\n");
}

TEST(ConsoleReadLine, EchoesTypedKeysAndEndsWithALineEnd) {
  // The key script types "ab", Backspace removes b, and c follows. The echo is drawn in colour 15.
  OnScreen s("\"ab\" Backspace Left \"c\" Enter");
  s.con().window(1, 28, 80, 30);
  s.con().textColor(15);
  const size_t before = s.rig.traceText().size();
  EXPECT_EQ(s.con().readLine(), "ac");
  const std::string trace = s.rig.traceText().substr(before);
  EXPECT_NE(trace.find("text \"a\"\n"), std::string::npos);
  EXPECT_NE(trace.find("text \"c\"\n"), std::string::npos);
  // The last trace line, 8 characters, is the line end that Enter produced.
  EXPECT_EQ(trace.substr(trace.size() - 8), "newline\n");
  EXPECT_TRUE(cellShows(s.fb(), 1, 28, 16, 'a', 15));
  EXPECT_TRUE(cellShows(s.fb(), 2, 28, 16, 'c', 15)) << "the backspace erased b, c took its place";
  EXPECT_EQ(s.con().whereY(), 2);
}

TEST(ConsoleReadLine, KeepsAtMostTheGivenLength) {
  OnScreen s("\"abcdef\" Enter");
  // Keys past the fourth are not kept.
  EXPECT_EQ(s.con().readLine(4), "abcd");
}

TEST(ConsoleBeforeGraphics, KeepsTheCursorWithoutDrawing) {
  // The rig is never put into graphics mode, so the console is not attached.
  Rig rig;
  rig.con->gotoXY(1, 3);
  rig.con->write("sorry");
  EXPECT_EQ(rig.con->whereX(), 6);
  EXPECT_EQ(rig.con->whereY(), 3);
  // Every pixel is still 0.
  EXPECT_EQ(test::countColour(rig.fb, 0), static_cast<int>(rig.fb.pixels.size()));
}

// Before the graphics start the text goes to the terminal, which reads UTF-8.
TEST(ConsoleBeforeGraphics, WritesLatin1TextAsUtf8) {
  Rig rig;
  testing::internal::CaptureStdout();
  rig.con->write("can't open Z\xFCrich \xB0" "C");
  // Each byte of 0x80 or more becomes two UTF-8 bytes, for example FC becomes C3 BC and B0 becomes
  // C2 B0.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "can't open Z\xC3\xBCrich \xC2\xB0" "C");
  // The 20 characters advance the cursor 20 columns, even though 22 bytes were printed.
  EXPECT_EQ(rig.con->whereX(), 1 + 20) << "one column per character";
}

// ---- number formatting -------------------------------------------------------

TEST(ConsoleNumbers, FormatRealLikeWrite) {
  struct Case {
    double v;
    int width, decimals;
    const char* text;
  };
  // A width of 0 means no padding, and a width that is too small never truncates (123456.8).
  // Halves round away from zero, so 0.125 gives 0.13. A value that rounds to zero prints without
  // its minus sign, and 1e20 prints in full rather than with an exponent.
  const Case cases[] = {
      {1.5, 8, 3, "   1.500"},   {-0.25, 8, 3, "  -0.250"}, {0.125, 0, 2, "0.13"},
      {-0.125, 0, 2, "-0.13"},   {2.0, 1, 0, "2"},          {123456.789, 5, 1, "123456.8"},
      {-0.0001, 6, 3, " 0.000"}, {0, 4, 1, " 0.0"},         {1e20, 0, 1, "100000000000000000000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatReal(c.v, c.width, c.decimals), c.text) << c.v;
}

}  // namespace
}  // namespace tl
