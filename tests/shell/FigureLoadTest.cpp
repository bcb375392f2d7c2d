// Loading figures: the hand-written EPS, the same drawing without a box, a
// DOS EPS file and PDF files made by Ghostscript from the EPS; the files
// that must be refused, with their reasons; the load line; and Ghostscript
// missing from the search path.
#include "shell/FigureLoad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FigureFixtures.h"
#include "TestSupport.h"
#include "document/Document.h"
#include "platform/Ghostscript.h"
#include "shell/OpenGraph.h"

namespace tl {
namespace {

using namespace test;

// Any outcome but NotFound counts as installed, so a gs that runs and fails still lets the tests
// go on; only a missing executable skips them.
bool haveGhostscript() {
  GhostscriptJob job;
  job.arguments = {"-dNODISPLAY", "-c", "quit"};
  return runGhostscript(job).outcome != GhostscriptOutcome::NotFound;
}

// Used at the start of each test that needs gs, so machines without it skip rather than fail.
#define SKIP_WITHOUT_GS() \
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed"

// A PDF file of the PostScript's pages, made by Ghostscript.
std::string pdfOf(std::string_view ps, bool epsCrop = true) {
  GhostscriptJob job;
  // pdfwrite sends the PDF to standard output, which comes back in the result's output.
  job.arguments = {"-sDEVICE=pdfwrite", "-sOutputFile=-"};
  // -dEPSCrop goes first so the page is cropped to the EPS bounding box; without it the page keeps
  // Ghostscript's default size.
  if (epsCrop) job.arguments.insert(job.arguments.begin(), "-dEPSCrop");
  job.input = ps;
  const GhostscriptResult r = runGhostscript(job);
  // A failed conversion is recorded, but the output is still returned, so the calling test goes on
  // with whatever came back.
  EXPECT_TRUE(r.ok()) << r.message;
  return r.output;
}

// Starts a default rig's display and copies its pixel frame, so each load converts mils against
// the screen of a started display.
PixelFrame vgaFrame() {
  Rig rig;
  rig.startDisplay();
  return rig.s().doc.frame;
}

// Each call takes a fresh frame from a new rig; only doc is filled in.
FigureLoad load(std::string_view bytes, GraphFound found, Document& doc) {
  return loadFigure(bytes, found, vgaFrame(), doc);
}

// The tolerance covers ink measured by Ghostscript, which is not exact; what names the box in any
// failure.
void expectNear(const PointBox& b, double l, double bo, double r, double t, double tol, const char* what) {
  EXPECT_NEAR(b.left, l, tol) << what;
  EXPECT_NEAR(b.bottom, bo, tol) << what;
  EXPECT_NEAR(b.right, r, tol) << what;
  EXPECT_NEAR(b.top, t, tol) << what;
}

// The box 10 20 310 220 is 300 by 200 points. At 1000/72 mils per point that rounds to 4167 by
// 2778 mils for the copyblock, and being wider than tall it is placed rotated.
TEST(FigureLoad, TakesTheHandWrittenEpsWithItsBoxAndInk) {
  SKIP_WITHOUT_GS();
  Document doc;
  const FigureLoad l = load(kHandEps, GraphFound::UnmarkedPostScript, doc);
  ASSERT_TRUE(l.ok) << l.reason;
  EXPECT_EQ(l.fileKind, "PostScript");
  EXPECT_EQ(l.what, "an EPS figure");
  EXPECT_EQ(doc.graph.kind(), GraphKind::Figure);
  EXPECT_EQ(doc.graph.dataView(), kHandEps);
  EXPECT_EQ(doc.figure.source, FigureSource::Eps);
  expectNear(doc.figure.box, 10, 20, 310, 220, 0, "box");
  // The frame's lines, 2 points wide: the ink reaches a point beyond them.
  expectNear(doc.figure.ink, 19, 29, 301, 211, 0.6, "ink");
  // Placed as a graph: its own size, landscape (wider than tall).
  EXPECT_DOUBLE_EQ(doc.figure.scale, 1);
  EXPECT_TRUE(doc.layout.rotated);
  EXPECT_EQ(doc.copyblock.width, 4167);
  EXPECT_EQ(doc.copyblock.height, 2778);
}

// With no bounding box given, the box falls back to the ink, so both carry the same tolerance.
TEST(FigureLoad, TakesItsSizeFromItsInkWhenItGivesNone) {
  SKIP_WITHOUT_GS();
  Document doc;
  const FigureLoad l = load(kBoxlessPs, GraphFound::UnmarkedPostScript, doc);
  ASSERT_TRUE(l.ok) << l.reason;
  EXPECT_EQ(l.what, "a PostScript figure");
  expectNear(doc.figure.box, 19, 29, 301, 211, 0.6, "box");
  expectNear(doc.figure.ink, 19, 29, 301, 211, 0.6, "ink");
}

// The DOS EPS wrapper is stripped, so the stored graph is exactly the inner PostScript, found even
// though the caller passed NotAGraph.
TEST(FigureLoad, TakesTheDosEpsFilesPostScript) {
  SKIP_WITHOUT_GS();
  Document doc;
  const FigureLoad l = load(dosEps(kHandEps), GraphFound::NotAGraph, doc);
  ASSERT_TRUE(l.ok) << l.reason;
  EXPECT_EQ(doc.graph.dataView(), kHandEps);
  expectNear(doc.figure.box, 10, 20, 310, 220, 0, "box");
}

// The PDF page is the EPS's crop box moved to the origin. 10 20 310 220 shifted by -10 -20 gives 0
// 0 300 200, and the ink 19 29 301 211 becomes 9 9 291 191. The page is stored converted back to
// PostScript.
TEST(FigureLoad, TurnsAPdfPageIntoEpsAtItsCropBoxSize) {
  SKIP_WITHOUT_GS();
  Document doc;
  const std::string pdf = pdfOf(kHandEps);
  const FigureLoad l = load(pdf, GraphFound::NotAGraph, doc);
  ASSERT_TRUE(l.ok) << l.reason;
  EXPECT_EQ(l.fileKind, "PDF");
  EXPECT_EQ(l.what, "a figure");
  EXPECT_EQ(doc.figure.source, FigureSource::Pdf);
  EXPECT_EQ(doc.graph.dataView().substr(0, 5), "%!PS-");
  // The page is the EPS's box, moved to 0 0; the ink moves with it.
  expectNear(doc.figure.box, 0, 0, 300, 200, 0.01, "box");
  expectNear(doc.figure.ink, 9, 9, 291, 191, 0.6, "ink");

  // Of a longer file the first page, said so.
  std::string three = std::string(kTwoPagePs) + "newpath 0 0 moveto 50 50 lineto stroke showpage\n";
  // Without EPSCrop, the two-page PostScript plus one more page gives a three-page PDF; the first
  // page is taken and the description says so.
  const FigureLoad first = load(pdfOf(three, false), GraphFound::NotAGraph, doc);
  ASSERT_TRUE(first.ok) << first.reason;
  EXPECT_EQ(first.what, "a figure (page 1 of 3)");
}

// Each case is recognised as a figure but refused: the reason must start with the given text, and
// the document's graph must stay empty.
TEST(FigureLoad, RefusesWhatCannotBeOneFigureWithAReason) {
  SKIP_WITHOUT_GS();
  struct Case {
    const char* name;
    std::string bytes;
    GraphFound found;
    const char* reason;  // the start of the reason
  } cases[] = {
      {"two pages", std::string(kTwoPagePs), GraphFound::UnmarkedPostScript, "it has 2 pages"},
      {"broken EPS", std::string(kBrokenEps), GraphFound::UnmarkedPostScript,
       "Ghostscript can't draw it (Error: /undefined in noSuchOperatorHere"},
      {"PDF without pages", std::string(kEmptyPdf), GraphFound::NotAGraph, "it has no pages"},
      {"PDF of nonsense", "%PDF-1.4\nnothing here at all\n", GraphFound::NotAGraph, "Ghostscript can't read it"},
      {"blank without a box", "%!PS-Adobe-3.0\n%%EndComments\nshowpage\n", GraphFound::UnmarkedPostScript,
       "it draws nothing and gives no size"},
      {"too big", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n" + std::string(kMaxFigureBytes, ' '),
       GraphFound::UnmarkedPostScript, "it's too big - must be at most 3,145,728 bytes"},
  };
  // The too-big case puts kMaxFigureBytes spaces after its header, so it exceeds the limit by the
  // header's length.
  for (const Case& c : cases) {
    Document doc;
    const FigureLoad l = load(c.bytes, c.found, doc);
    EXPECT_TRUE(l.figure) << c.name;
    EXPECT_FALSE(l.ok) << c.name;
    // rfind from position 0 can only match at the start, so a result of 0 means the reason begins
    // with the expected text.
    EXPECT_EQ(l.reason.rfind(c.reason, 0), 0u) << c.name << ": " << l.reason;
    EXPECT_EQ(doc.graph.kind(), GraphKind::None) << c.name;
    EXPECT_EQ(doc.graph.dataLength(), 0u) << c.name;
  }
}

// Plain bytes are not a figure at all, and no Ghostscript is needed to tell.
TEST(FigureLoad, OtherBytesAreNoFigure) {
  Document doc;
  EXPECT_FALSE(load("hello", GraphFound::NotAGraph, doc).figure);
}

// The load line, through the open, with its pauses.
TEST(FigureLoad, TheLoadLineSaysWhatItIs) {
  // Loads through the rig's open path and compares only the trace written after the display start.
  SKIP_WITHOUT_GS();
  Rig rig;
  rig.startDisplay();
  const size_t before = rig.traceText().size();
  rig.loadBytes(kHandEps, "plot.eps");
  // A taken file writes its kind, clears the rest of the line, gives the verdict and pauses 500;
  // the refused PDF below pauses 1000 instead.
  EXPECT_EQ(rig.traceText().substr(before),
            "goto 1 1\ntext \"this is a PostScript file \"\nclreol\ntext \"and it's an EPS figure\"\nnewline\n"
            "delay 500\n");
  EXPECT_EQ(rig.s().doc.graph.kind(), GraphKind::Figure);
  EXPECT_TRUE(rig.s().state.inputName.ends_with("plot.eps"));

  Rig pdfRig;
  pdfRig.startDisplay();
  const size_t at = pdfRig.traceText().size();
  pdfRig.loadBytes(kEmptyPdf, "empty.pdf");
  EXPECT_EQ(pdfRig.traceText().substr(at),
            "goto 1 1\ntext \"this is a PDF file \"\nclreol\ntext \"but can't use it: it has no pages\"\nnewline\n"
            "delay 1000\n");
  // A refused file leaves no input name and an empty graph.
  EXPECT_TRUE(pdfRig.s().state.inputName.empty());
  EXPECT_EQ(pdfRig.s().doc.graph.lastPos(), 0u);
}

// PATH without gs for one test.
struct NoGhostscript {
  // Saves PATH, or an empty string when it is unset, and points PATH at a directory that does not
  // exist so gs cannot be found; the destructor writes the saved value back.
  NoGhostscript() : saved(std::getenv("PATH") ? std::getenv("PATH") : "") { setenv("PATH", "/nonexistent", 1); }
  ~NoGhostscript() { setenv("PATH", saved.c_str(), 1); }
  std::string saved;
};

// No skip here, since the test needs gs to be absent; the inner scope restores PATH before the
// trace is checked.
TEST(FigureLoad, WithoutGhostscriptTheFileIsNotTaken) {
  Rig rig;
  rig.startDisplay();
  const size_t before = rig.traceText().size();
  {
    NoGhostscript none;
    rig.loadBytes(kHandEps, "plot.eps");
  }
  EXPECT_EQ(rig.traceText().substr(before),
            "goto 1 1\ntext \"this is a PostScript file \"\nclreol\n"
            "text \"but can't use it: a figure needs Ghostscript (gs)\"\nnewline\ndelay 1000\n");
  EXPECT_TRUE(rig.s().state.inputName.empty());
  EXPECT_EQ(rig.s().doc.graph.lastPos(), 0u);
}

}  // namespace
}  // namespace tl
