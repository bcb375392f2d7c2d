// Figures from end to end: a plot from another program opened, labelled,
// saved, opened again and exported; the printout rendered by Ghostscript
// and compared with Ghostscript's rendering of the figure alone at the same
// place; figure bytes that hold the document's own markers taken exactly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "E2eSupport.h"
#include "FigureFixtures.h"
#include "TestSupport.h"
#include "document/Document.h"
#include "graphin/DocumentReader.h"
#include "platform/Ghostscript.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"
#include "psout/Export.h"
#include "shell/DisplayStart.h"
#include "shell/FigureLoad.h"

namespace tl::test {
namespace {

std::string quoted(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

struct ShellRun {
  int code = -1;
  std::string out;
};

ShellRun shell(const std::string& cmd) {
  ShellRun r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool haveGhostscript() { return shell("gs --version").code == 0; }

#define SKIP_WITHOUT_GS() \
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed"

ShellRun exportCli(const std::string& dir, const std::string& target, const std::string& graph) {
  return shell("cd " + quoted(dir) + " && " + quoted(TAGLINER_BINARY) + " --export " + quoted(target) + " " +
               quoted(graph));
}

PixelFrame vgaFrame() { return *adapterPixelFrame(Adapter::Vga); }

std::string written(const Document& doc) {
  MemoryOutput out;
  EXPECT_TRUE(writeDocument(doc, out).ok);
  return out.bytes();
}

// The hand-written EPS with lines that mean something to this program's
// reader and to the EPS export, as comments the figure itself ignores.
std::string trickyEps() {
  std::string eps(kHandEps);
  const std::string extra =
      "%%BeginSetup\nstatusdict dup\n/waittimeout 10 put\n%%EndSetup\n"
      "%EndGraph\n%StartLabels\n%font1 sf 100 100 m (fake) show\n%EndLabels\n% dobar\n"
      "%TaglinerFigure: eps 3 0 0 1 1 0 0 1 1 0 0 1\n%%Trailer\n%\x04\n";
  eps.insert(eps.find("showpage"), extra);
  return eps;
}

// Opens bytes with the program's own reading (a figure through its load).
bool open(const std::string& bytes, Document& doc) {
  const ReadResult r = readDocument(bytes, "file", vgaFrame(), doc);
  if (r.ok) return true;
  return loadFigure(bytes, r.found, vgaFrame(), doc).ok;
}

// A PDF file of an EPS, made by Ghostscript.
std::string pdfOf(std::string_view eps) {
  GhostscriptJob job;
  job.arguments = {"-dEPSCrop", "-sDEVICE=pdfwrite", "-sOutputFile=-"};
  job.input = eps;
  const GhostscriptResult r = runGhostscript(job);
  EXPECT_TRUE(r.ok()) << r.message;
  return r.output;
}

TEST(Figure, SavedOpensAgainWithItsFigureAndLabelsAndSavesTheSameBytes) {
  SKIP_WITHOUT_GS();
  for (const std::string& file : {std::string(kHandEps), trickyEps(), pdfOf(kHandEps)}) {
    Document doc;
    ASSERT_TRUE(open(file, doc));
    // The figure's PostScript: the file itself, or the EPS made of a PDF page.
    const std::string eps(doc.graph.dataView());
    if (doc.figure.source != FigureSource::Pdf) {
      EXPECT_EQ(eps, file);
    }
    Label* label = insertLabel(doc.labels);
    label->text = "peak";
    label->x = 200;
    label->y = 150;
    const std::string first = written(doc);

    Document again;
    const ReadResult r = readDocument(first, "saved.ps", vgaFrame(), again);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.found, GraphFound::TaglinerPostScript);
    EXPECT_EQ(again.graph.kind(), GraphKind::Figure);
    EXPECT_TRUE(again.graph.dataView() == eps);
    EXPECT_TRUE(sameFigure(again.figure, doc.figure));
    EXPECT_FALSE(again.vgFormat);
    ASSERT_EQ(labelCount(again.labels), 1);
    EXPECT_EQ(again.labels.head->text, "peak");
    EXPECT_TRUE(written(again) == first);

    // The EPS export leaves the figure's bytes alone and opens again too.
    const std::string eps2 = epsOf(first);
    EXPECT_NE(eps2.find(eps), std::string::npos);
    Document fromEps;
    ASSERT_TRUE(readDocument(eps2, "x.eps", vgaFrame(), fromEps).ok);
    EXPECT_TRUE(fromEps.graph.dataView() == eps);
    EXPECT_EQ(labelCount(fromEps.labels), 1);
  }
}

// A written figure whose announced bytes are not all there, or whose record
// does not read, is read as the PostScript it is (the wrapper and what there
// is of the figure), not cut short or read past its end.
TEST(Figure, AFigureSectionWithoutItsBytesIsReadAsPostScript) {
  SKIP_WITHOUT_GS();
  Document doc;
  ASSERT_TRUE(open(std::string(kHandEps), doc));
  const std::string whole = written(doc);
  const std::string length = " " + std::to_string(kHandEps.size()) + " ";
  std::string longer = whole;
  longer.replace(longer.find(length), length.size(), " 99999 ");
  const std::string cut = whole.substr(0, whole.find("showpage\n%%EOF"));
  // A number that is none: the record could not be written back the same.
  std::string notANumber = whole;
  const std::string frame = " 1917 981 1\r\n/TaglinerFigureState";
  ASSERT_NE(notANumber.find(frame), std::string::npos);
  notANumber.replace(notANumber.find(frame), frame.size(), " nan 981 1\r\n/TaglinerFigureState");
  for (const std::string& bytes : {longer, cut, notANumber}) {
    Document again;
    const ReadResult r = readDocument(bytes, "saved.ps", vgaFrame(), again);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(again.graph.kind(), GraphKind::PostScript);
  }
}

// Renders a PostScript program's page at dpi.
Raster render(const std::string& dir, const std::string& name, const std::string& ps, int dpi) {
  writeFile(dir + "/" + name, ps);
  Raster r;
  std::string log;
  EXPECT_TRUE(renderPage(dir + "/" + name, dpi, r, log)) << log;
  return r;
}

// The figure alone, placed where the document's header and the figure's
// record say: the origin procedure, the graph frame in mils, the box's
// corner at the frame position and scaled from there.
std::string figureAlone(const std::string& doc, const Figure& f, std::string_view eps) {
  PagePlacement pl;
  EXPECT_TRUE(readPlacement(doc, pl));
  std::ostringstream ps;
  ps << "%!PS\n" << pl.originXInch * 72 << " " << pl.originYInch * 72 << " translate\n";
  if (pl.rotated) ps << "90 rotate\n";
  ps << "0.072 0.072 scale " << f.frameX << " " << f.frameY << " translate " << f.scale * 1000 / 72 << " dup scale "
     << -f.box.left << " " << -f.box.bottom << " translate\n";
  ps << "/showpage { } def\n" << eps << "\nsystemdict /showpage get exec\n";
  return ps.str();
}

TEST(Figure, ItsInkInThePrintoutIsGhostscriptsRenderingOfItAlone) {
  SKIP_WITHOUT_GS();
  const std::string dir = tempDir();
  for (const std::string& eps : {std::string(kHandEps), std::string(kBoxlessPs)}) {
    Document doc;
    ASSERT_TRUE(open(eps, doc));
    const std::string printout = written(doc);
    const Raster ours = render(dir, "doc.ps", printout, 100);
    const Raster alone = render(dir, "alone.ps", figureAlone(printout, doc.figure, eps), 100);
    ASSERT_EQ(ours.width, alone.width);
    ASSERT_EQ(ours.height, alone.height);
    // Ink of one with no ink of the other within a pixel: the wrapper's
    // graphics state (no stroke adjustment, as an included EPS is drawn)
    // may move a line's edge by one pixel, nothing more.
    auto near = [](const Raster& r, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < r.width && v < r.height && r.at(u, v)) return true;
        }
      return false;
    };
    int ink = 0, stray = 0;
    for (int y = 0; y < ours.height; ++y)
      for (int x = 0; x < ours.width; ++x) {
        ink += alone.at(x, y);
        if (ours.at(x, y) && !near(alone, x, y)) ++stray;
        if (alone.at(x, y) && !near(ours, x, y)) ++stray;
      }
    ASSERT_GT(ink, 1000);
    EXPECT_LE(stray, ink / 200) << "of " << ink;
    const Box a = addedInk(ours, Raster{ours.width, ours.height, std::vector<bool>(ours.ink.size())});
    const Box b = addedInk(alone, Raster{alone.width, alone.height, std::vector<bool>(alone.ink.size())});
    EXPECT_NEAR(a.left, b.left, 1);
    EXPECT_NEAR(a.right, b.right, 1);
    EXPECT_NEAR(a.top, b.top, 1);
    EXPECT_NEAR(a.bottom, b.bottom, 1);
  }
}

TEST(Figure, ExportsFromTheCommandLine) {
  SKIP_WITHOUT_GS();
  const std::string dir = tempDir();
  writeFile(dir + "/plot.eps", kHandEps);
  for (const char* target : {"plot.pdf", "plot.png", "out.eps", "out.ps"}) {
    const ShellRun r = exportCli(dir, target, "plot.eps");
    EXPECT_EQ(r.code, 0) << target << ": " << r.out;
  }
  EXPECT_EQ(readFile(dir + "/plot.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(readFile(dir + "/plot.png").substr(1, 3), "PNG");
  // The exported EPS and PostScript open again as documents with the figure.
  for (const char* name : {"out.eps", "out.ps"}) {
    Document doc;
    ASSERT_TRUE(readDocument(readFile(dir + "/" + name), name, vgaFrame(), doc).ok) << name;
    EXPECT_EQ(doc.graph.kind(), GraphKind::Figure) << name;
    EXPECT_EQ(doc.graph.dataView(), kHandEps) << name;
  }
  // The PDF export is the figure: Ghostscript measures the same ink size.
  const ShellRun box = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + quoted(dir + "/plot.pdf"));
  int l = 0, b = 0, r = 0, t = 0;
  ASSERT_EQ(std::sscanf(box.out.c_str(), "%%%%BoundingBox: %d %d %d %d", &l, &b, &r, &t), 4) << box.out;
  // The frame's lines (280 x 180 points and the line width), turned: the
  // figure is wider than tall, so the page is laid out landscape.
  EXPECT_NEAR(r - l, 182, 2);
  EXPECT_NEAR(t - b, 282, 2);

  // A PDF figure exports too: made from the EPS by Ghostscript.
  ASSERT_EQ(shell("cd " + quoted(dir) + " && gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pdfwrite "
                  "-sOutputFile=fig.pdf plot.eps").code, 0);
  EXPECT_EQ(exportCli(dir, "fig.png", "fig.pdf").code, 0);
  Document fromPdf;
  EXPECT_EQ(exportCli(dir, "fig.ps", "fig.pdf").code, 0);
  ASSERT_TRUE(readDocument(readFile(dir + "/fig.ps"), "fig.ps", vgaFrame(), fromPdf).ok);
  EXPECT_EQ(fromPdf.figure.source, FigureSource::Pdf);
}

TEST(Figure, TheCommandLineRefusesWhatCannotBeAFigure) {
  SKIP_WITHOUT_GS();
  const std::string dir = tempDir();
  writeFile(dir + "/two.ps", kTwoPagePs);
  writeFile(dir + "/broken.eps", kBrokenEps);
  writeFile(dir + "/empty.pdf", kEmptyPdf);
  const ShellRun two = exportCli(dir, "x.pdf", "two.ps");
  EXPECT_EQ(two.code, 1);
  EXPECT_EQ(two.out, "tagliner: can't use graph file 'two.ps': it has 2 pages\n");
  const ShellRun broken = exportCli(dir, "x.pdf", "broken.eps");
  EXPECT_EQ(broken.code, 1);
  EXPECT_EQ(broken.out.rfind("tagliner: can't use graph file 'broken.eps': Ghostscript can't draw it (", 0), 0u) << broken.out;
  const ShellRun empty = exportCli(dir, "x.pdf", "empty.pdf");
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.out, "tagliner: can't use graph file 'empty.pdf': it has no pages\n");
  EXPECT_FALSE(shell("test -e " + quoted(dir + "/x.pdf")).code == 0);
}

// Open, label, save and open again, as a user does it.
TEST(Figure, LabelledInTheEditorAndOpenedAgain) {
  SKIP_WITHOUT_GS();
  const std::string dir = tempDir();
  writeFile(dir + "/plot.eps", kHandEps);
  const ProgramRun run = runHeadless(
      dir, "F1 \"Peak\" Enter F10 Enter \"labelled.ps\" Enter Enter F10 q\n", "plot.eps");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.trace.find("text \"and it's an EPS figure\""), std::string::npos);
  Document doc;
  ASSERT_TRUE(readDocument(readFile(dir + "/labelled.ps"), "labelled.ps", vgaFrame(), doc).ok);
  EXPECT_EQ(doc.graph.kind(), GraphKind::Figure);
  ASSERT_EQ(labelCount(doc.labels), 1);
  EXPECT_EQ(doc.labels.head->text, "Peak");

  const ProgramRun again = runHeadless(dir, "F10 q\n", "labelled.ps");
  EXPECT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NE(again.trace.find("text \"a TAGLINER file\""), std::string::npos);
}

// The README's worked example: the plot in the manner of gnuplot's EPS
// terminal, labelled by the example's keys, saved, opened again and
// exported; the labels print over the plot's area.
TEST(Figure, TheWorkedExample) {
  SKIP_WITHOUT_GS();
  const std::string dir = tempDir();
  writeFile(dir + "/sine.eps", readFile(fixturePath("sine.eps")));
  const ProgramRun run = runHeadless(dir, readFile(std::string(TAGLINER_SOURCE_DIR) + "/docs/img/figure.keys"),
                                     "sine.eps");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  Document doc;
  ASSERT_TRUE(readDocument(readFile(dir + "/sine-labelled.ps"), "sine-labelled.ps", vgaFrame(), doc).ok);
  EXPECT_EQ(doc.graph.kind(), GraphKind::Figure);
  EXPECT_EQ(doc.graph.dataView(), readFile(fixturePath("sine.eps")));
  EXPECT_EQ(labelCount(doc.labels), 2);
  ASSERT_EQ(exportCli(dir, "sine.pdf", "sine-labelled.ps").code, 0);
  std::string text;
  ASSERT_TRUE(extractText(dir + "/sine.pdf", text));
  EXPECT_NE(text.find("first maximum"), std::string::npos) << text;
  EXPECT_NE(text.find("zero at 3.14"), std::string::npos) << text;
}

TEST(Figure, AGnuplotFigure) {
  SKIP_WITHOUT_GS();
  if (shell("gnuplot --version").code != 0) GTEST_SKIP() << "gnuplot is not installed";
  const std::string dir = tempDir();
  ASSERT_EQ(shell("cd " + quoted(dir) +
                  " && gnuplot -e \"set terminal postscript eps; set output 'g.eps'; plot sin(x)\"").code, 0);
  Document doc;
  ASSERT_TRUE(open(readFile(dir + "/g.eps"), doc));
  EXPECT_EQ(exportCli(dir, "g.pdf", "g.eps").code, 0);
}

}  // namespace
}  // namespace tl::test
