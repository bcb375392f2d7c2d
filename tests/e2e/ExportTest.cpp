// Exports checked by independent readers: Ghostscript renders the EPS (with
// -dEPSCrop) and the PDF, gives the label text back from the PDF (txtwrite)
// and measures the ink of an autosized export (bbox); the PNG's header gives
// its size. The program runs whole: --export, and the save dialog's E in key
// scripts. Failures: no gs on the search path, a gs that fails, folders that
// cannot be written; the old file stays byte for byte and no temporary file
// is left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "TestSupport.h"
#include "document/Document.h"
#include "graphin/DocumentReader.h"
#include "shell/DisplayStart.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// A small ORRERYPS graph whose lowest text has descenders: "(s)" of "Time (s)".
constexpr const char* kGraph =
    "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%%BoundingBox: 18 36 594 756\r\n"
    "/setorigin { 7.375 inch 1.5 inch translate 90 rotate 0 0 m } def\r\n%%EndProlog\r\n"
    "%StartGraph\r\n10 setlinewidth\r\n1000 2000 m\r\n6000 2000 l\r\n6000 5000 l\r\nstroke\r\n"
    "3000 1500 m\r\n(Time \\(s\\)) show\r\n%EndGraph\r\nshowpage\r\n";

std::string quoted(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

struct ShellRun {
  int code = -1;
  std::string out;  // standard output and standard error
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

// Every line of `wanted` is a whole line of the trace, in this order.
::testing::AssertionResult linesInOrder(const std::string& trace, const std::vector<std::string>& wanted) {
  size_t pos = 0;
  for (const std::string& w : wanted) {
    size_t at = trace.find(w + "\n", pos);
    while (at != std::string::npos && at != 0 && trace[at - 1] != '\n') at = trace.find(w + "\n", at + 1);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "missing, or out of order: " << w;
    pos = at + w.size() + 1;
  }
  return ::testing::AssertionSuccess();
}

bool haveGhostscript() { return shell("gs --version").code == 0; }

#define SKIP_WITHOUT_GS() \
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed"

// `tagliner --export target graph` in dir, with env (e.g. "PATH=/x") first.
ShellRun exportCli(const std::string& dir, const std::string& target, const std::string& graph,
              const std::string& env = "") {
  return shell("cd " + quoted(dir) + " && " + env + " " + quoted(TAGLINER_BINARY) + " --export " + quoted(target) +
               (graph.empty() ? "" : " " + quoted(graph)));
}

ShellRun gs(const std::string& args) { return shell("gs -q -dSAFER -dBATCH -dNOPAUSE " + args); }

// The labelled document: two labels with descenders at the bottom and the
// right edge (one upright and opaque, in Times), the copyblock autosized and
// the layout visited so the bounding box follows it; saved as labelled.ps.
std::string makeLabelledDocument(const std::string& dir) {
  writeFile(dir + "/graph.ps", kGraph);
  std::string keys = "F1 \"Peak flux gyp\" Enter";
  for (int i = 0; i < 20; ++i) keys += " PgDn";
  keys += " F1 \"Upright gyp\" Enter F2 F1 \"0\" Enter F2 F3 o F6 F5";
  for (int i = 0; i < 40; ++i) keys += " Ctrl-Right";
  keys += " F7 F7 F1 F3 Esc Esc F8 Esc F10 Enter \"labelled.ps\" Enter Enter F10 q\n";
  const ProgramRun run = runHeadless(dir, keys, "graph.ps");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return readFile(dir + "/labelled.ps");
}

std::string boundingBoxLine(const std::string& doc) {
  const size_t at = doc.find("%%BoundingBox:");
  if (at == std::string::npos) return {};
  return doc.substr(at, doc.find('\r', at) - at);
}

struct PointBox {
  double left = 0, bottom = 0, right = 0, top = 0;
};
bool parseBox(const std::string& text, const std::string& key, PointBox& b) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return false;
  std::istringstream in(text.substr(at + key.size()));
  return static_cast<bool>(in >> b.left >> b.bottom >> b.right >> b.top);
}

class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tempDir();
    doc_ = makeLabelledDocument(dir_);
    ASSERT_FALSE(doc_.empty());
    ASSERT_TRUE(parseBox(doc_, "%%BoundingBox:", box_));
  }
  std::string dir_, doc_;
  PointBox box_;
};

TEST_F(Export, PostScriptIsTheSavedDocumentByteForByte) {
  // Opening the saved file and saving it again gives the bytes to expect.
  const ProgramRun resave = runHeadless(dir_, "F10 Enter \"resaved.ps\" Enter Enter F10 q\n", "labelled.ps");
  ASSERT_EQ(resave.exitCode, 0) << resave.errors;
  const std::string saved = readFile(dir_ + "/resaved.ps");
  ASSERT_FALSE(saved.empty());
  for (const char* name : {"copy.ps", "copy.txt", "copy"}) {
    const ShellRun r = exportCli(dir_, name, "labelled.ps");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(readFile(dir_ + "/" + name), saved) << name;
  }
}

TEST_F(Export, EpsRendersCroppedAndReopensWithTheSameLabels) {
  const ShellRun r = exportCli(dir_, "graph.EPS", "labelled.ps");
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string eps = readFile(dir_ + "/graph.EPS");
  EXPECT_EQ(eps.substr(0, eps.find("\r\n")), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(boundingBoxLine(eps), boundingBoxLine(doc_));
  EXPECT_EQ(eps.find('\x04'), std::string::npos);
  for (const char* banned : {"statusdict", "waittimeout", "jobname", "setpagedevice", "initgraphics", "exitserver"})
    EXPECT_EQ(eps.find(banned), std::string::npos) << banned;

  SKIP_WITHOUT_GS();
  const ShellRun render = gs("-dEPSCrop -sDEVICE=pbmraw -r72 -sOutputFile=" + quoted(dir_ + "/eps.pbm") + " " +
                        quoted(dir_ + "/graph.EPS"));
  ASSERT_EQ(render.code, 0) << render.out;
  EXPECT_EQ(render.out.find("Error"), std::string::npos) << render.out;
  Bitmap page;
  ASSERT_TRUE(readPbm(dir_ + "/eps.pbm", page));
  EXPECT_NEAR(page.width, box_.right - box_.left, 1);
  EXPECT_NEAR(page.height, box_.top - box_.bottom, 1);

  // Read back as the editor reads it: the same labels, layout and format.
  const PixelFrame frame = *adapterPixelFrame(Adapter::Vga);
  Document fromPs, fromEps;
  ASSERT_TRUE(readDocument(doc_, "labelled.ps", frame, fromPs).ok);
  const ReadResult back = readDocument(eps, "graph.EPS", frame, fromEps);
  ASSERT_TRUE(back.ok) << back.reason;
  EXPECT_EQ(back.found, GraphFound::TaglinerPostScript);
  // Each read and write turns the list round: compare the labels by text.
  auto labelsOf = [](const Document& d) {
    std::map<std::string, std::tuple<int, int, int, int, int, int>> m;
    for (const Label* l = d.labels.head; l; l = l->next)
      m[l->text] = {l->x, l->y, l->fontStyle, l->pointSize, l->background, l->direction};
    return m;
  };
  EXPECT_EQ(labelsOf(fromEps), labelsOf(fromPs));
  const size_t count = labelsOf(fromEps).size();
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(fromEps.layout.bboxLeft, fromPs.layout.bboxLeft);
  EXPECT_EQ(fromEps.layout.originX, fromPs.layout.originX);
  EXPECT_EQ(fromEps.vgFormat, fromPs.vgFormat);
}

TEST_F(Export, PdfIsOnePageOfTheBoxWithEmbeddedFontsAndTextThatComesBack) {
  SKIP_WITHOUT_GS();
  const ShellRun r = exportCli(dir_, "graph.pdf", "labelled.ps");
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string pdf = readFile(dir_ + "/graph.pdf");
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  PointBox media;
  ASSERT_TRUE(parseBox(pdf, "/MediaBox [", media));
  EXPECT_NEAR(media.right - media.left, box_.right - box_.left, 0.01);
  EXPECT_NEAR(media.top - media.bottom, box_.top - box_.bottom, 0.01);
  // Every font that has a descriptor carries its program.
  size_t descriptors = 0, programs = 0;
  for (size_t at = 0; (at = pdf.find("/FontDescriptor", at)) != std::string::npos; ++at) ++descriptors;
  for (size_t at = 0; (at = pdf.find("/FontFile", at)) != std::string::npos; ++at) ++programs;
  EXPECT_GE(programs, 1u);
  EXPECT_GE(programs, descriptors / 2);  // each descriptor is named by its font and defined once

  const ShellRun text = gs("-sDEVICE=txtwrite -sOutputFile=- " + quoted(dir_ + "/graph.pdf"));
  ASSERT_EQ(text.code, 0) << text.out;
  EXPECT_NE(text.out.find("Peak flux gyp"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Upright gyp"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Time (s)"), std::string::npos) << text.out;
  const ShellRun render = gs("-sDEVICE=pbmraw -r36 -sOutputFile=/dev/null " + quoted(dir_ + "/graph.pdf"));
  EXPECT_EQ(render.code, 0) << render.out;
  EXPECT_EQ(render.out.find("Error"), std::string::npos) << render.out;
}

TEST_F(Export, PngIsTheBoxAt300PixelsPerInchIn8BitRgb) {
  SKIP_WITHOUT_GS();
  const ShellRun r = exportCli(dir_, "graph.Png", "labelled.ps");
  ASSERT_EQ(r.code, 0) << r.out;
  Picture png;
  ASSERT_TRUE(readPng(dir_ + "/graph.Png", png));
  EXPECT_EQ(png.width, std::lround((box_.right - box_.left) * 300 / 72));
  EXPECT_EQ(png.height, std::lround((box_.top - box_.bottom) * 300 / 72));
  const std::string head = readFile(dir_ + "/graph.Png").substr(0, 26);
  EXPECT_EQ(static_cast<int>(head[24]), 8);  // bit depth
  EXPECT_EQ(static_cast<int>(head[25]), 2);  // colour type: RGB
  // White paper with antialiased ink: grey levels between black and white.
  int white = 0, grey = 0;
  for (uint32_t p : png.px) {
    if (p == 0xFFFFFF) ++white;
    else if (p != 0) ++grey;
  }
  EXPECT_GT(white, static_cast<int>(png.px.size() * 9 / 10));
  EXPECT_GT(grey, 0);
}

// The autosized box holds every mark: the descenders of the graph's lowest
// text and of the labels at the bottom and right edges included.
TEST_F(Export, AutosizedExportHasNoInkOutsideItsBox) {
  SKIP_WITHOUT_GS();
  ASSERT_EQ(exportCli(dir_, "graph.eps", "labelled.ps").code, 0);
  const ShellRun ink = gs("-sDEVICE=bbox " + quoted(dir_ + "/graph.eps"));
  ASSERT_EQ(ink.code, 0) << ink.out;
  PointBox marks;
  ASSERT_TRUE(parseBox(ink.out, "%%HiResBoundingBox:", marks)) << ink.out;
  // The box is whole points; the ink may reach half a point past a rounded edge.
  EXPECT_GE(marks.left, box_.left - 0.5);
  EXPECT_GE(marks.bottom, box_.bottom - 0.5);
  EXPECT_LE(marks.right, box_.right + 0.5);
  EXPECT_LE(marks.top, box_.top + 0.5);
}

TEST_F(Export, WithoutGhostscriptPdfAndPngSaySoAndWriteNothing) {
  const std::string empty = dir_ + "/nothing-here";
  fs::create_directory(empty);
  for (const char* name : {"graph.pdf", "graph.png"}) {
    const ShellRun r = exportCli(dir_, name, "labelled.ps", "PATH=" + quoted(empty));
    EXPECT_EQ(r.code, 1) << name;
    const std::string format = std::string(name).substr(6) == "pdf" ? "PDF" : "PNG";
    EXPECT_EQ(r.out, "tagliner: " + format + " export needs Ghostscript (gs)\n");
    EXPECT_FALSE(fs::exists(dir_ + "/" + name));
  }
  // EPS and PostScript need no Ghostscript.
  EXPECT_EQ(exportCli(dir_, "graph.eps", "labelled.ps", "PATH=" + quoted(empty)).code, 0);
  EXPECT_EQ(exportCli(dir_, "graph.ps", "labelled.ps", "PATH=" + quoted(empty)).code, 0);
}

std::vector<std::string> folderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Export, FailingGhostscriptKeepsTheOldFileByteForByte) {
  const std::string fake = dir_ + "/fakebin";
  fs::create_directory(fake);
  writeFile(fake + "/gs", "#!/bin/sh\ncat >/dev/null\necho 'Error: /ioerror in --showpage--' >&2\nprintf '%%PDF-1.7 cut'\nexit 1\n");
  fs::permissions(fake + "/gs", fs::perms::owner_all);
  const std::string out = dir_ + "/out";
  fs::create_directory(out);
  const std::string old = "an old file\r\n\x04 with odd bytes\xff";
  writeFile(out + "/graph.pdf", old);
  const std::vector<std::string> before = folderEntries(out);

  const ShellRun r = exportCli(dir_, "out/graph.pdf", "labelled.ps", "PATH=" + quoted(fake) + ":/usr/bin:/bin");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "tagliner: PDF export failed: Error: /ioerror in --showpage--\n");
  EXPECT_EQ(readFile(out + "/graph.pdf"), old);
  EXPECT_EQ(folderEntries(out), before);

  // Success with a cut-off result is a failure too.
  writeFile(fake + "/gs", "#!/bin/sh\ncat >/dev/null\nprintf '%%PDF-1.7 cut off'\n");
  const ShellRun cut = exportCli(dir_, "out/graph.pdf", "labelled.ps", "PATH=" + quoted(fake) + ":/usr/bin:/bin");
  EXPECT_EQ(cut.code, 1);
  EXPECT_EQ(cut.out, "tagliner: PDF export failed: Ghostscript gave no complete file\n");
  EXPECT_EQ(readFile(out + "/graph.pdf"), old);
  EXPECT_EQ(folderEntries(out), before);
}

TEST_F(Export, FoldersThatCannotBeWrittenFailWithOneLine) {
  // A folder that does not exist, and one path through a plain file.
  for (const char* target : {"missing/graph.eps", "labelled.ps/graph.eps"}) {
    const ShellRun r = exportCli(dir_, target, "labelled.ps");
    EXPECT_EQ(r.code, 1) << target;
    EXPECT_EQ(r.out.rfind("tagliner: couldn't open file ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST_F(Export, AReadOnlyFolderKeepsItsFile) {
  if (geteuid() == 0) GTEST_SKIP() << "this user writes into read-only folders (root)";
  const std::string ro = dir_ + "/readonly";
  fs::create_directory(ro);
  writeFile(ro + "/graph.eps", "old");
  chmod(ro.c_str(), 0555);
  const ShellRun r = exportCli(dir_, "readonly/graph.eps", "labelled.ps");
  chmod(ro.c_str(), 0755);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(readFile(ro + "/graph.eps"), "old");
}

TEST(ExportCommandLine, ExitCodes) {
  const std::string dir = tempDir();
  writeFile(dir + "/graph.ps", kGraph);
  writeFile(dir + "/text.txt", "just some text\n");
  // One byte more than a graph file may hold.
  writeFile(dir + "/big.ps", std::string(kMaxGraphFile + 1, ' '));
  struct Case {
    std::string args;
    int code;
    std::string message;  // the start of standard error
  };
  const Case cases[] = {
      {"--export", 2, "tagliner: option '--export' needs a value"},
      {"--export x.eps --keys k.txt graph.ps", 2, "tagliner: --export cannot be combined with --keys"},
      {"--export x.eps --headless graph.ps", 2, "tagliner: --export cannot be combined with --headless"},
      {"--export x.eps graph.ps other.ps", 2, "tagliner: unexpected argument"},
      {"--export x.eps missing.ps", 1, "tagliner: can't read graph file 'missing.ps'"},
      {"--export x.eps text.txt", 1, "tagliner: can't use graph file 'text.txt'"},
      {"--export x.eps big.ps", 1, "tagliner: graph file 'big.ps' is too big - must be at most 4,194,304 bytes"},
      {"--export x.eps graph.ps", 0, ""},
      {"--export=y.eps --adapter ega graph.ps", 0, ""},
      {"--export empty.eps", 0, ""},
  };
  for (const Case& c : cases) {
    const ShellRun r = shell("cd " + quoted(dir) + " && " + quoted(TAGLINER_BINARY) + " " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_EQ(r.out.substr(0, c.message.size()), c.message) << c.args;
    if (c.code != 0) {
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
    }
  }
  // Without a graph file: the empty page, a whole document all the same.
  EXPECT_NE(readFile(dir + "/empty.eps").find("%%BoundingBox: 0  0  612  792"), std::string::npos);
}

// E in the save dialog: the name asked with the graph's name as ".pdf", the
// replace question, back in the editor afterwards with the graph unsaved.
TEST(ExportDialog, ExportsAndReturnsToTheEditorAndQuitStillAsks) {
  SKIP_WITHOUT_GS();
  const std::string dir = tempDir();
  writeFile(dir + "/graph.ps", kGraph);
  writeFile(dir + "/graph.pdf", "old");
  const ProgramRun run = runHeadless(dir,
                                     "F1 \"Peak gyp\" Enter F10 E Enter n "  // the default name; keep the old file
                                     "Esc "                                  // the name asked again: back
                                     "F10 e Enter y "                        // again, and replace
                                     "F10 q n\n",                             // quit asks: the graph changed
                                     "graph.ps");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(linesInOrder(
      run.trace, {"text \"E export (.pdf .eps .png, other names PostScript)\"", "key \"E\"", "text \"output filename? \"",
                  "text \"graph.pdf\"", "text \"graph.pdf exists - replace it (y/n)? \"", "key \"n\"",
                  "text \"output filename? \"", "key Esc",
                  "text \"F1 Add    F2 Attrib    F3 Delete    F4 Edit    F5 Repaint    F6 Extras \"", "key \"e\"",
                  "key \"y\"", "text \"exporting PDF to graph.pdf\"", "text \" - done\"",
                  "text \"F1 Add    F2 Attrib    F3 Delete    F4 Edit    F5 Repaint    F6 Extras \"", "key \"q\"",
                  "text \"Graph has been changed. \"", "exit 0"}))
      << run.trace;
  const std::string pdf = readFile(dir + "/graph.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(readFile(dir + "/graph.ps"), kGraph);
}

TEST(ExportDialog, WithoutGhostscriptTheNameIsAskedAgainAndNothingIsLost) {
  const std::string dir = tempDir();
  writeFile(dir + "/graph.ps", kGraph);
  fs::create_directory(dir + "/nothing");
  writeFile(dir + "/keys.txt", "F1 \"Peak\" Enter F10 E Enter Esc F10 q n\n");
  const ShellRun r = shell("cd " + quoted(dir) + " && PATH=" + quoted(dir + "/nothing") + " " + quoted(TAGLINER_BINARY) +
                      " --headless --keys keys.txt --trace trace.txt graph.ps");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string trace = readFile(dir + "/trace.txt");
  const size_t said = trace.find("text \"PDF export needs Ghostscript (gs)\"");
  ASSERT_NE(said, std::string::npos) << trace;
  EXPECT_NE(trace.find("text \"output filename? \"", said), std::string::npos);
  EXPECT_NE(trace.find("text \"Graph has been changed. \"", said), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/graph.pdf"));
  EXPECT_EQ(folderEntries(dir), (std::vector<std::string>{"graph.ps", "keys.txt", "nothing", "trace.txt"}));
}

}  // namespace
}  // namespace tl::test
