// The display start-up: the adapter table's values, the console window at the
// bottom, the separator across the whole width, the refusals, and a second
// call that changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/ProgramExit.h"
#include "shell/DisplayStart.h"

namespace tl {
namespace {

// Expected results of starting the display on one adapter, given in field order by the
// instantiation below. graphBottom is the pixel row of the separator. On VGA the console's first
// text row begins just below it: row 27 times 16 pixels is 432, one past 431.
struct StartCase {
  Adapter adapter;
  int width, height;
  bool colourDisplay;
  int lineHeight;
  int consoleTopRow;  // 0-based text row of the console's first line
  int graphBottom;
};

class DisplayStartModes : public ::testing::TestWithParam<StartCase> {};

// Checks the state one call leaves. The framebuffer takes the mode's size, and the console moves
// onto the graphics screen with a three-line text window. The window's rows are 1-based, so
// 0-based row 27 becomes window rows 28 to 30, and its cursor sits at home 1,1 with attribute 0.
TEST_P(DisplayStartModes, SetTheTableValuesAndTheConsoleWindow) {
  const auto& c = GetParam();
  test::Rig rig("", c.adapter);
  startDisplay(rig.s());
  const auto& st = rig.s().state;
  EXPECT_TRUE(st.graphicsStarted);
  EXPECT_EQ(rig.fb.width, c.width);
  EXPECT_EQ(rig.fb.height, c.height);
  EXPECT_EQ(st.colourDisplay, c.colourDisplay);
  EXPECT_EQ(st.lineHeight, c.lineHeight);
  EXPECT_EQ(st.graphBottom, c.graphBottom);
  EXPECT_TRUE(rig.con->onGraphics());
  EXPECT_EQ(rig.con->lineHeight(), c.lineHeight);
  const TextWindow& w = rig.con->textWindow();
  EXPECT_EQ(w.top, c.consoleTopRow + 1);
  EXPECT_EQ(w.bottom, c.consoleTopRow + 3);
  EXPECT_EQ(w.left, 1);
  // One text column per 8 pixels: 640 gives 80 columns, and Hercules' 720 gives 90.
  EXPECT_EQ(w.right, c.width / 8);
  EXPECT_EQ(rig.con->whereX(), 1);
  EXPECT_EQ(rig.con->whereY(), 1);
  EXPECT_EQ(rig.con->textAttr(), 0);
}

TEST_P(DisplayStartModes, DrawTheSeparatorAcrossTheWholeWidth) {
  const auto& c = GetParam();
  test::Rig rig("", c.adapter);
  // The screen map does not exist yet at the first start-up.
  rig.s().map.screenMaxX = 0;
  // With screenMaxX at 0, the full-width count below shows that the separator's length does not
  // come from screenMaxX.
  startDisplay(rig.s());
  // Colour displays draw the separator in 14 and monochrome ones in 15; the same value is left as
  // the current drawing colour.
  int highlight = c.colourDisplay ? 14 : 15;
  // Counts highlight pixels in the single row graphBottom from x 0 to width-1, so a count equal to
  // width means the row is unbroken.
  EXPECT_EQ(test::countColour(rig.fb, highlight, 0, c.graphBottom, c.width - 1, c.graphBottom), c.width);
  // Nothing else is drawn.
  EXPECT_EQ(test::countColour(rig.fb, 0), c.width * c.height - c.width);
  // Drawing is now limited to the graph area above the separator.
  const ViewPort& vp = rig.gfx->viewPort();
  EXPECT_EQ(vp.left, 0);
  EXPECT_EQ(vp.top, 0);
  EXPECT_EQ(vp.right, c.width - 1);
  // The viewport ends one row above the separator, so later graph drawing cannot overwrite it.
  EXPECT_EQ(vp.bottom, c.graphBottom - 1);
  EXPECT_EQ(rig.gfx->getColor(), highlight);
}

TEST_P(DisplayStartModes, PutConsoleTextBelowTheSeparator) {
  const auto& c = GetParam();
  test::Rig rig("", c.adapter);
  startDisplay(rig.s());
  rig.con->gotoXY(1, 1);
  rig.con->textColor(15);
  rig.con->write("MMMM");
  // Top pixel row of the console's first line: on VGA, 27 times 16 is 432.
  int top = c.consoleTopRow * c.lineHeight;
  // Four characters in 8-pixel cells span x 0 to 31.
  EXPECT_GT(test::countColour(rig.fb, 15, 0, top, 31, top + c.lineHeight - 1), 0);
  // Above the console, only the separator can hold colour 15, and only on monochrome displays
  // where the highlight is 15: then exactly width pixels, otherwise none.
  EXPECT_EQ(test::countColour(rig.fb, 15, 0, 0, c.width - 1, top - 1), c.colourDisplay ? 0 : c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, DisplayStartModes,
    ::testing::Values(StartCase{Adapter::Vga, 640, 480, true, 16, 27, 431},
                      StartCase{Adapter::Mcga, 640, 480, false, 16, 27, 431},
                      StartCase{Adapter::Cga, 640, 200, false, 8, 22, 175},
                      StartCase{Adapter::Ega, 640, 350, true, 14, 22, 307},
                      StartCase{Adapter::Ega64, 640, 350, true, 14, 22, 307},
                      StartCase{Adapter::EgaMono, 640, 350, false, 14, 22, 307},
                      StartCase{Adapter::HercMono, 720, 348, false, 14, 22, 305},
                      StartCase{Adapter::Att400, 640, 400, false, 14, 26, 357}));

// Moves the cursor and colour after the first start, snapshots pixels and trace, then calls again.
// Identical pixels, trace, cursor and colour show that the second call redoes nothing.
TEST(DisplayStart, SecondCallChangesNothing) {
  test::Rig rig("");
  startDisplay(rig.s());
  rig.con->gotoXY(2, 3);
  rig.gfx->setColor(3);
  Framebuffer before = rig.fb;
  std::string traceBefore = rig.traceText();
  startDisplay(rig.s());
  EXPECT_EQ(rig.fb.pixels, before.pixels);
  EXPECT_EQ(rig.traceText(), traceBefore);
  EXPECT_EQ(rig.con->whereX(), 2);
  EXPECT_EQ(rig.con->whereY(), 3);
  EXPECT_EQ(rig.gfx->getColor(), 3);
}

class DisplayStartRefused : public ::testing::TestWithParam<Adapter> {};

// code starts at -1, so if startDisplay returns without throwing ProgramExit the expectation of 1
// fails.
TEST_P(DisplayStartRefused, EndsWithCodeOneAndTheMessage) {
  test::Rig rig("", GetParam());
  int code = -1;
  try {
    startDisplay(rig.s());
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(rig.s().state.graphicsStarted);
  EXPECT_FALSE(rig.con->onGraphics());
  // On failure the whole trace is printed, showing which messages were written instead.
  EXPECT_NE(rig.traceText().find("text \"sorry - can't use this video adapter\""), std::string::npos)
      << rig.traceText();
}

INSTANTIATE_TEST_SUITE_P(Adapters, DisplayStartRefused,
                         ::testing::Values(Adapter::Ibm8514, Adapter::Pc3270, Adapter::None));

// A front end that cannot show a screen (no display).
class NoScreenFrontend : public HeadlessFrontend {
 public:
  NoScreenFrontend() : HeadlessFrontend(KeyScript{}) {}
  // Refusing every screen lets the VGA adapter pass the adapter check while the screen still
  // cannot open, which produces the other message below.
  bool openScreen(int, int) override { return false; }
};

// The session is assembled by hand so the front end can be replaced, and in-memory trace capture
// lets the message be searched afterwards.
TEST(DisplayStart, NoScreenEndsWithCodeOne) {
  Framebuffer fb;
  Trace trace;
  trace.captureInMemory(true);
  NoScreenFrontend fe;
  Io io(fe, trace, fb);
  Graph gfx(fb, Adapter::Vga);
  Console con(gfx, io, trace);
  SystemFileSystem fs;
  Session s(gfx, con, io, fs);
  int code = -1;
  try {
    startDisplay(s);
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(s.state.graphicsStarted);
  EXPECT_NE(trace.captured().find("text \"sorry - can't initialize graphics mode\""), std::string::npos)
      << trace.captured();
}

// The front end is asked for a screen of the mode's own size.
class SizeRecordingFrontend : public HeadlessFrontend {
 public:
  SizeRecordingFrontend() : HeadlessFrontend(KeyScript{}) {}
  // Records the requested size and accepts it.
  bool openScreen(int w, int h) override {
    width = w;
    height = h;
    return true;
  }
  int width = 0, height = 0;
};

// Hercules is used because its 720 by 348 differs from every other mode's size in the table above.
TEST(DisplayStart, OpensAScreenOfTheModeSize) {
  Framebuffer fb;
  Trace trace;
  SizeRecordingFrontend fe;
  Io io(fe, trace, fb);
  Graph gfx(fb, Adapter::HercMono);
  Console con(gfx, io, trace);
  SystemFileSystem fs;
  Session s(gfx, con, io, fs);
  startDisplay(s);
  EXPECT_EQ(fe.width, 720);
  EXPECT_EQ(fe.height, 348);
}

}  // namespace
}  // namespace tl
