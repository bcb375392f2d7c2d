// The figure's picture is made once and drawn from the cache: label moves
// (keys and mouse), selection changes, repaints and menus that change no view
// run no Ghostscript; a zoom, a view move, the wheel, a layout change or
// another figure draw it again. When Ghostscript fails the figure's outline
// stands for it, the console says why, and the same picture is not tried
// again. The command loop runs the keys; a stand-in for Ghostscript counts
// its runs and gives a raster with one known row of ink.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FigureSupport.h"
#include "TestSupport.h"
#include "document/LabelList.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/Autosize.h"
#include "page/CopyblockFrame.h"
#include "platform/Ghostscript.h"
#include "view/FigurePicture.h"

namespace tl {
namespace {

using test::Rig;

constexpr int kInkRow = 100;  // the stand-in raster's one row of ink

GhostscriptResult rasterWithOneRow(const GhostscriptJob& job) {
  int w = 0, h = 0;
  for (const std::string& a : job.arguments)
    if (a.rfind("-g", 0) == 0) std::sscanf(a.c_str(), "-g%dx%d", &w, &h);
  GhostscriptResult r;
  r.outcome = GhostscriptOutcome::Finished;
  r.exitStatus = 0;
  const size_t rowBytes = (static_cast<size_t>(w) + 7) / 8;
  r.output = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
  r.output.append(rowBytes * kInkRow, '\0');
  r.output.append(rowBytes, '\xff');
  r.output.append(rowBytes * static_cast<size_t>(h - kInkRow - 1), '\0');
  return r;
}

GhostscriptResult noGhostscript(const GhostscriptJob&) {
  GhostscriptResult r;
  r.outcome = GhostscriptOutcome::NotFound;
  return r;
}

const PointBox kBox{0, 0, 432, 288};

// A session showing a figure with two labels, the first selected, drawn once.
struct FigureScreen {
  explicit FigureScreen(std::string_view keys, FigurePicture::Runner runner = rasterWithOneRow) : rig(keys) {
    rig.startDisplay();
    Session& s = rig.s();
    // The copyblock is the figure's box: its frame would hide the outline.
    s.editor.copyblockHidden = runner == noGhostscript;
    s.state.inputName = "plot.eps";
    s.figurePicture.runner = runner;
    test::setFigure(s.doc, test::testEps(kBox, {{10, 10, 400, 250}}), kBox);
    for (uint16_t x : {200, 420}) {
      Label* l = insertLabel(s.doc.labels);
      l->text = "MM";
      l->x = x;
      l->y = 150;
      l->pointSize = 24;
    }
    s.editor.selectedLabel = s.doc.labels.head->next;
    reloadScratch(s.editor);
    repaintWithFrame(s);
  }
  Session& s() { return rig.s(); }
  Rig rig;
};

TEST(FigureScreen, DrawnFromTheCacheUnlessTheViewChanges) {
  struct Case {
    const char* name;
    const char* keys;
    int renders;  // Ghostscript runs after the first picture
    bool moves;   // the selected label moves
  };
  const Case cases[] = {
      {"label moved by keys", "Right Right Down Ctrl-Right", 0, true},
      {"label dragged", "drag 210 145 260 170", 0, true},
      {"label clicked and selection stepped", "click 430 145 Home End Ctrl-Home", 0, false},
      {"repaint", "F5 F5", 0, false},
      {"extras menu left", "F6 Esc", 0, false},
      {"copyblock menu with its repaint", "F7 F5 Esc", 0, false},
      {"layout screen left as it was", "F8 Esc", 0, false},
      {"expand", "F6 F1 Enter", 1, false},
      {"expand and contract", "F6 F1 Enter F6 F2", 2, false},
      {"view moved", "F6 Right Esc", 1, false},
      {"wheel", "wheel 1 320 200", 1, false},
      {"layout moved", "F8 Right Esc", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FigureScreen t(c.keys);
    Session& s = t.s();
    ASSERT_EQ(s.figurePicture.renders(), 1);
    const Label* moved = s.doc.labels.head->next;
    const uint16_t x = moved->x, y = moved->y;
    EXPECT_EQ(test::runCommandLoop(s), 3);
    EXPECT_EQ(s.figurePicture.renders(), 1 + c.renders);
    EXPECT_EQ(moved->x != x || moved->y != y, c.moves);
    // The cached picture is on the screen after whatever was done.
    EXPECT_EQ(s.figurePicture.reason(), "");
    EXPECT_GT(test::countColour(t.rig.fb, 15, 0, kInkRow, 639, kInkRow), 500);
  }
}

TEST(FigureScreen, AnotherFigureOfTheSameSizeAndBoxIsDrawnAgain) {
  FigureScreen t("");
  Session& s = t.s();
  const std::string first = test::testEps(kBox, {{10, 10, 400, 250}});
  const std::string second = test::testEps(kBox, {{10, 250, 400, 10}});
  ASSERT_EQ(first.size(), second.size());
  test::setFigure(s.doc, second, kBox);
  repaintWithFrame(s);
  EXPECT_EQ(s.figurePicture.renders(), 2);
  repaintWithFrame(s);
  EXPECT_EQ(s.figurePicture.renders(), 2);
}

// Whether the screen has white at the figure box's point (fx, fy), given as
// fractions of its width and height, or next to it.
bool whiteAtBox(Session& s, double fx, double fy) {
  const Figure& f = s.doc.figure;
  const double k = f.scale * kMilsPerPoint;
  int16_t x = round16(f.frameX + fx * f.box.width() * k), y = round16(f.frameY + fy * f.box.height() * k);
  milsToScreen(s.map, x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (s.gfx.framebuffer().at(x + dx, y + dy) == 15) return true;
  return false;
}

TEST(FigureScreen, WithoutGhostscriptItsOutlineStandsAndTheConsoleSaysWhy) {
  FigureScreen t("F5 Right Home F6 F1 Enter Esc", noGhostscript);
  Session& s = t.s();
  EXPECT_EQ(s.figurePicture.renders(), 1);
  EXPECT_EQ(s.figurePicture.reason(), "figure display needs Ghostscript (gs)");
  EXPECT_NE(t.rig.traceText().find("figure display needs Ghostscript (gs)"), std::string::npos);
  // The box's four sides, and nothing in its middle.
  EXPECT_TRUE(whiteAtBox(s, 0, 0.5));
  EXPECT_TRUE(whiteAtBox(s, 1, 0.5));
  EXPECT_TRUE(whiteAtBox(s, 0.3, 0));
  EXPECT_TRUE(whiteAtBox(s, 0.3, 1));
  EXPECT_FALSE(whiteAtBox(s, 0.5, 0.2));
  // A repaint, a label move and a selection do not try again; a zoom does.
  EXPECT_EQ(test::runCommandLoop(s), 3);
  EXPECT_EQ(s.figurePicture.renders(), 2);
  EXPECT_EQ(s.map.zoom, 2);
  // Under the command legend, the reason stays on the console's third line.
  const std::string trace = t.rig.traceText();
  EXPECT_NE(trace.rfind("figure display needs Ghostscript (gs)"), trace.find("figure display needs Ghostscript (gs)"));
}

TEST(FigureScreen, AFigureGhostscriptCannotDrawIsOutlinedWithGhostscriptsReason) {
  if (std::system("gs --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.state.inputName = "broken.eps";
  s.editor.copyblockHidden = true;
  test::setFigure(s.doc, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 432 288\n0 0 moveto nosuchoperator\n", kBox);
  repaintWithFrame(s);
  EXPECT_EQ(s.figurePicture.reason().rfind("figure display failed: ", 0), 0u) << s.figurePicture.reason();
  EXPECT_TRUE(whiteAtBox(s, 0, 0.5));
  EXPECT_TRUE(whiteAtBox(s, 1, 0.5));
  // Another figure in its place is drawn.
  test::setFigure(s.doc, test::testEps(kBox, {{0, 144, 432, 144}}, 4), kBox);
  s.gfx.clearViewPort();
  repaintWithFrame(s);
  EXPECT_EQ(s.figurePicture.reason(), "");
  EXPECT_EQ(s.figurePicture.renders(), 2);
  EXPECT_TRUE(whiteAtBox(s, 0.5, 0.5));
  EXPECT_FALSE(whiteAtBox(s, 0, 0.25));
}

}  // namespace
}  // namespace tl
