// Whole documents against golden files, the graph section's edge cases, the
// write-failure report, and Ghostscript rendering every golden document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "FigureFixtures.h"
#include "PsoutSupport.h"
#include "document/Figure.h"
#include "psout/DocumentWriter.h"
#include "psout/LogoFont.h"
#include "view/ScreenMap.h"

namespace tl::test {
namespace {

// The graph section of a document: the lines from "%StartGraph" to "%EndGraph".
std::vector<std::string> graphSection(const std::string& doc) {
  auto lines = crlfLines(doc);
  std::vector<std::string> out;
  // Lines from "%StartGraph" through "%EndGraph" are kept, both markers included; with no start
  // marker the result is empty, and with no end marker it runs to the last line.
  bool inside = false;
  for (auto& l : lines) {
    if (l == "%StartGraph") inside = true;
    if (inside) out.push_back(l);
    if (l == "%EndGraph") break;
  }
  return out;
}

// A PostScript source whose graph runs from "100 200" to its "%EndGraph".
void fillPostScript(Session& s, const std::string& src) {
  GraphSections sections;
  // Each section position is the find offset plus one; the graph is taken to start at the "100
  // 200" line and end at the "%EndGraph" line.
  sections.graphStart = static_cast<GraphPos>(src.find("100 200") + 1);
  sections.graphEnd = static_cast<GraphPos>(src.find("%EndGraph") + 1);
  test::fillGraph(s.doc.graph, src, GraphKind::PostScript, sections);
}

void loadLips(Session& s, std::string_view body, GraphKind kind = GraphKind::OriginalLips) {
  test::fillGraph(s.doc.graph, body, kind, {});
}

// Each test gets a fresh Rig with the display started and the session prepared for output before
// the test adds graph data or labels.
struct WriterTest : ::testing::Test {
  Rig rig;
  Session& s = rig.s();
  void SetUp() override {
    rig.startDisplay();
    prepareForOutput(s);
  }
};

// ---- golden documents -------------------------------------------------------

TEST_F(WriterTest, NoGraphNoLabels) { expectGolden("no_labels.ps", writeToMemory(s)); }

// The body mixes comma, semicolon and CRLF separators, single-quoted text with parentheses and a
// backslash, and commands after EXIT, so the golden file fixes translation, escaping and the stop
// at EXIT together.
TEST_F(WriterTest, LipsBodyTranslated) {
  loadLips(s,
           "MAP 300 907 DAP 600 907 TEXT \"Time\" SPD 3 FONT 2 MAP 150,1207;\r\n"
           "DAP 2850 1207 FONT 3 TEXT 'a(b)\\c' SPD 0 GENF 1 2 EXIT MAP 1 1\r\n");
  expectGolden("lips_body.ps", writeToMemory(s));
}

// The PostScript body is copied byte for byte with its own line ends (CRLF, a lone LF, a lone CR
// inside a string), although the writer's own lines end in CRLF.
TEST_F(WriterTest, PostScriptBodyCopied) {
  std::string src =
      "%!PS-Adobe-2.0\r\n%%Title: GRAPH\r\n%StartGraph\r\n100 200 m\r\n300 400 l st\n100 500 m (mixed\rends) show\r\n"
      "%EndGraph\r\n%StartLabels\r\n%EndLabels\r\nshowpage\r\n";
  fillPostScript(s, src);
  std::string doc = writeToMemory(s);
  EXPECT_NE(doc.find("%StartGraph\r\n100 200 m\r\n300 400 l st\n100 500 m (mixed\rends) show\r\n%EndGraph\r\n"),
            std::string::npos);
  expectGolden("ps_body.ps", doc);
}

// Portrait layout with its origin moved; six labels vary the trailing addLabel arguments, and one
// text holds a backslash to fix its escaping.
TEST_F(WriterTest, LabelsOfSeveralSlotsStylesAndDirections) {
  s.doc.layout.rotated = false;
  s.doc.layout.originX = 1000;
  s.doc.layout.originY = 1000;
  addLabel(s, "Helvetica-Bold 13", 100, 100, 3, 13);
  addLabel(s, "Times 20 opaque", 200, 150, 0, 20, 1);
  addLabel(s, "up, transparent", 60, 300, 2, 12, 0, 1);
  addLabel(s, "up, opaque (b)", 500, 300, 1, 36, 1, 1);
  addLabel(s, "abg", 300, 400, 4, 13);
  addLabel(s, "back\\slash", 100, 250, 3, 13, 1);
  expectGolden("labels.ps", writeToMemory(s));
}

// In viewgraph format the labels section opens with dobar before any label, and the write leaves
// vgFormat set.
TEST_F(WriterTest, ViewgraphWithBarAndLogoLabel) {
  s.doc.vgFormat = true;
  addLabel(s, "ORVEL", 480, 30, 5, 36);
  addLabel(s, "Results", 250, 40, 3, 20);
  std::string doc = writeToMemory(s);
  EXPECT_NE(doc.find("%StartLabels\r\ndobar\r\n"), std::string::npos);
  EXPECT_TRUE(s.doc.vgFormat);
  expectGolden("viewgraph.ps", doc);
}

// Negative origin and bounding-box values must come out signed in the golden file.
TEST_F(WriterTest, NegativeOriginAndBox) {
  s.doc.layout.originX = -500;
  s.doc.layout.originY = -12000;
  s.doc.layout.bboxLeft = -36;
  s.doc.layout.bboxBottom = -72;
  s.doc.layout.bboxRight = 576;
  s.doc.layout.bboxTop = 720;
  addLabel(s, "edge", 10, 10, 2, 10);
  expectGolden("negative_origin.ps", writeToMemory(s));
}

// Another program's EPS as the graph: its comment line, the inclusion
// wrapper and its bytes with their own (LF) line ends.
TEST_F(WriterTest, FigureEmbedded) {
  // The graph holds the EPS text with no section positions; the figure's box, ink box and
  // placement supply the numbers of the %TaglinerFigure line checked below.
  fillGraph(s.doc.graph, kHandEps, GraphKind::Figure);
  s.doc.graph.setSections(GraphSections{});
  s.doc.figure.source = FigureSource::Eps;
  s.doc.figure.box = {10, 20, 310, 220};
  s.doc.figure.ink = {19, 29, 301, 211};
  placeFigure(s.doc.figure, s.doc.layout, s.doc.copyblock);
  addLabel(s, "over the figure", 300, 200, 3, 20);
  const std::string doc = writeToMemory(s);
  EXPECT_NE(doc.find("%TaglinerFigure: eps 351 10 20 310 220 19 29 301 211 1917 981 1\r\n"), std::string::npos);
  EXPECT_NE(doc.find("%%BeginDocument: figure\r\n" + std::string(kHandEps) + "%%EndDocument\r\n"),
            std::string::npos);
  expectGolden("figure.ps", doc);
}

// Ghostscript renders each golden file to the nullpage device; a nonzero status or any printed
// output fails that file.
TEST(GoldenRender, EveryGoldenDocumentRendersWithoutError) {
  for (const char* name : {"no_labels.ps", "lips_body.ps", "ps_body.ps", "labels.ps", "viewgraph.ps",
                           "negative_origin.ps", "figure.ps"}) {
    GsResult r = runGhostscript("-sDEVICE=nullpage", goldenPath(name));
    EXPECT_EQ(r.status, 0) << name << ": " << r.output;
    EXPECT_EQ(r.output, "") << name;
  }
}

// ps_body.ps and figure.ps are left out because they carry lines copied from their sources that do
// not end in CRLF. Each checked file must end in "\x04\r\n", and every LF must follow a CR.
TEST(GoldenRender, EveryGoldenLineEndsWithCrLf) {
  for (const char* name : {"no_labels.ps", "lips_body.ps", "labels.ps", "viewgraph.ps", "negative_origin.ps"}) {
    std::string doc = readFile(goldenPath(name));
    ASSERT_GE(doc.size(), 3u);
    EXPECT_EQ(doc.substr(doc.size() - 3), "\x04\r\n") << name;
    for (size_t i = 0; i < doc.size(); ++i)
      if (doc[i] == '\n') {
        ASSERT_TRUE(i > 0 && doc[i - 1] == '\r') << name << " lone LF at " << i;
      }
  }
}

// ---- the graph section --------------------------------------------------------

TEST_F(WriterTest, TranslationExample) {
  // MAP gives an m line, DAP an l line, and TEXT a "cpt st m" line followed by a show of the
  // escaped text; the coordinates come out in the converted units, not as the LIPS values.
  loadLips(s, "MAP 300 907 DAP 600 907 TEXT \"Time\" EXIT");
  EXPECT_EQ(graphSection(writeToMemory(s)),
            (std::vector<std::string>{"%StartGraph", "font0 sf", "0 3370 m", "1000 3370 l", "cpt st m",
                                      "(Time) show", "stroke", "%EndGraph"}));
}

// lines holds only what lies between the fixed opening "font0 sf" and the closing "stroke", which
// the loop adds around it.
struct BodyCase {
  const char* name;
  const char* body;
  GraphKind kind;
  std::vector<std::string> lines;  // between "font0 sf" and "stroke"
};

// The line width is the speed times 10, kept to 16 unsigned bits, then divided by 3: SPD 3 gives
// 30/3 = 10, and SPD 6554 gives 65540, which wraps to 4, then 4/3 = 1. Nothing is written after
// EXIT or PAGE, a Marksmith graph ignores an opening PAGE, a bad number reads as 0, a command cut
// off at the end is dropped, and command names are case-sensitive.
TEST_F(WriterTest, LipsCommandTable) {
  const BodyCase cases[] = {
      {"font 2 writes nothing", "FONT 2 EXIT", GraphKind::OriginalLips, {}},
      {"font 3 selects font0", "FONT 3 EXIT", GraphKind::OriginalLips, {"font0 sf"}},
      {"spd 0", "SPD 0", GraphKind::OriginalLips, {"cpt st m", "0 setlinewidth"}},
      {"spd 3", "SPD 3", GraphKind::OriginalLips, {"cpt st m", "10 setlinewidth"}},
      {"spd wraps unsigned", "SPD 6554", GraphKind::OriginalLips, {"cpt st m", "1 setlinewidth"}},
      {"after exit nothing", "EXIT MAP 0 0", GraphKind::OriginalLips, {}},
      {"after page nothing", "PAGE MAP 0 0", GraphKind::OriginalLips, {}},
      {"marksmith opening page", "PAGE MAP 0 7 PAGE MAP 0 0", GraphKind::MarksmithLips, {"-1000 6370 m"}},
      {"bad number reads 0", "MAP x1 7", GraphKind::OriginalLips, {"-1000 6370 m"}},
      {"cut off command", "DAP 300", GraphKind::OriginalLips, {}},
      {"no exit runs to end", "MAP 3000 7", GraphKind::OriginalLips, {"9000 6370 m"}},
      {"case sensitive", "map 1 1 Exit", GraphKind::OriginalLips, {}},
      {"text escaped", "TEXT \"(x\\\"", GraphKind::OriginalLips, {"cpt st m", "(\\(x\\\\) show"}},
      {"quote right behind text", "TEXT\"Time (s)\";\r\nEXIT;", GraphKind::OriginalLips,
       {"cpt st m", "(Time \\(s\\)) show"}},
  };
  // Each row starts from an empty GraphBuffer so no data or scan state carries over from the
  // previous row.
  for (const auto& c : cases) {
    s.doc.graph = GraphBuffer{};
    loadLips(s, c.body, c.kind);
    auto got = graphSection(writeToMemory(s));
    std::vector<std::string> want{"%StartGraph", "font0 sf"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    want.push_back("stroke");
    want.push_back("%EndGraph");
    EXPECT_EQ(got, want) << c.name;
  }
}

// A LIPS graph with no bytes still gets the font and stroke lines; GraphKind::None, or a fresh
// buffer, gives only the two markers.
TEST_F(WriterTest, EmptyLipsDataAndNoGraph) {
  loadLips(s, "");
  EXPECT_EQ(graphSection(writeToMemory(s)), (std::vector<std::string>{"%StartGraph", "font0 sf", "stroke", "%EndGraph"}));
  s.doc.graph.setKind(GraphKind::None);
  EXPECT_EQ(graphSection(writeToMemory(s)), (std::vector<std::string>{"%StartGraph", "%EndGraph"}));
  s.doc.graph = GraphBuffer{};
  EXPECT_EQ(graphSection(writeToMemory(s)), (std::vector<std::string>{"%StartGraph", "%EndGraph"}));
}

// Translation scans the graph but must leave its end, data and length as they were; the section
// stops right after the first MAP's m line, with nothing from after EXIT.
TEST_F(WriterTest, LipsTranslationStopsAtExitAndLeavesTheGraphAsItWas) {
  loadLips(s, "MAP 1 1 EXIT MAP 2 2");
  const GraphBuffer before = s.doc.graph;
  const std::string doc = writeToMemory(s);
  EXPECT_NE(doc.find(" m\r\nstroke\r\n%EndGraph"), std::string::npos);
  EXPECT_EQ(s.doc.graph.graphEnd(), before.graphEnd());
  EXPECT_EQ(s.doc.graph.dataView(), before.dataView());
  EXPECT_EQ(s.doc.graph.dataLength(), before.dataLength());
}

// Two writes in a row must each contain dobar, so the first write must not clear vgFormat.
TEST_F(WriterTest, BarIsWrittenEachTimeAndViewgraphStaysOn) {
  s.doc.vgFormat = true;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_NE(writeToMemory(s).find("%StartLabels\r\ndobar\r\n%EndLabels\r\n"), std::string::npos) << pass;
    EXPECT_TRUE(s.doc.vgFormat) << pass;
  }
}

// MemoryOutput collects the bytes; a complete write returns ok with an empty reason, and the trace
// text taken before the write must be unchanged afterwards.
TEST_F(WriterTest, CompleteWriteSucceedsAndSaysNothing) {
  addLabel(s, "x", 10, 10, 5, 20);
  const std::string before = rig.traceText();
  MemoryOutput out;
  const WriteResult result = writeDocument(s.doc, out);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.reason, "");
  EXPECT_FALSE(out.bytes().empty());
  // The save dialog tells the user; the writer never touches the console.
  EXPECT_EQ(rig.traceText(), before);
}

TEST_F(WriterTest, FailedWriteIsAFailureWithAReasonAndNothingOnTheConsole) {
  addLabel(s, "x", 10, 10, 5, 20);
  const std::string full = writeToMemory(s);
  const std::string before = rig.traceText();
  // The limits cover failure at the very first write, two points mid-document and the last byte,
  // one short of the full size.
  for (size_t limit : {0ul, 500ul, 4000ul, full.size() - 1}) {
    MemoryOutput out;
    out.failAfter(limit);
    const WriteResult result = writeDocument(s.doc, out);
    EXPECT_FALSE(result.ok) << limit;
    EXPECT_NE(result.reason, "") << limit;
    // The output never holds more than the limit, and what it holds is a prefix of the full
    // document.
    EXPECT_LE(out.bytes().size(), limit);
    // Nothing after the first failed write reaches the output.
    EXPECT_EQ(out.bytes(), full.substr(0, out.bytes().size())) << limit;
  }
  EXPECT_EQ(rig.traceText(), before);
}

// Only the section markers are collected, so the check fixes their order and that each appears
// exactly once, whatever lies between them.
TEST_F(WriterTest, SectionsInOrder) {
  addLabel(s, "a", 10, 10, 3, 13);
  auto lines = crlfLines(writeToMemory(s));
  std::vector<std::string> markers;
  for (auto& l : lines)
    if (l == "%FontDefinitions" || l == "%EndFonts" || l == "%%EndProlog" || l == "%%BeginSetup" ||
        l == "%%EndSetup" || l == "%StartGraph" || l == "%EndGraph" || l == "%StartLabels" || l == "%EndLabels" ||
        l == "%%Trailer")
      markers.push_back(l);
  EXPECT_EQ(markers, (std::vector<std::string>{"%FontDefinitions", "%EndFonts", "%%EndProlog", "%%BeginSetup",
                                               "%%EndSetup", "%StartGraph", "%EndGraph", "%StartLabels",
                                               "%EndLabels", "%%Trailer"}));
  // The document's last line is the single byte \x04.
  EXPECT_EQ(lines.back(), "\x04");
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// The fixture of a file this system wrote (LIPS graph, labels of several
// slots, the logo font), kept for the readers of such files.
TEST_F(WriterTest, WrittenFileFixture) {
  // The golden path climbs to the fixtures folder, so this document is kept with the fixtures and
  // rendered by Ghostscript from there.
  loadLips(s, "MAP 300 907 DAP 2700 907 DAP 2700 2107 MAP 600 1507 TEXT \"Energy (eV)\" EXIT\r\n");
  addLabel(s, "ORVEL", 480, 30, 5, 36);
  addLabel(s, "Flux \\ area", 60, 200, 0, 20, 0, 1);
  addLabel(s, "peak (a)", 300, 120, 3, 13, 1);
  addLabel(s, "Energy", 250, 320, 3, 13);
  std::string doc = writeToMemory(s);
  expectGolden("../fixtures/tagliner_written.ps", doc);
  GsResult r = runGhostscript("-sDEVICE=nullpage", fixturePath("tagliner_written.ps"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

using namespace std::string_view_literals;

// A document's bytes from "%StartGraph" through "%EndGraph\r\n".
std::string graphBytes(const std::string& doc) {
  // Returns the bytes from the start marker through the CRLF after "%EndGraph"; 11 is the length
  // of "%EndGraph\r\n". A missing or misordered marker returns a fixed message instead, so the
  // comparison fails visibly.
  const size_t from = doc.find("%StartGraph\r\n");
  const size_t to = doc.find("%EndGraph\r\n");
  if (from == std::string::npos || to == std::string::npos || to < from) return "(no graph section)";
  return doc.substr(from, to + 11 - from);
}

// Bytes as a C string literal, so a failure shows every control byte.
std::string cLiteral(std::string_view bytes) {
  // CR is written as \r; LF as \n followed by closing and reopening the literal so each line
  // prints on its own; quote and backslash are escaped; other control and high bytes become \xNN
  // followed by "" so a hex digit that comes next is not read into the escape.
  std::string out = "\"";
  for (unsigned char c : bytes) {
    char buf[8];
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n\"\n\"";
    else if (c == '"' || c == '\\') out += {'\\', static_cast<char>(c)};
    else if (c < 32 || c > 126) {
      std::snprintf(buf, sizeof buf, "\\x%02X\"\"", c);
      out += buf;
    } else out += static_cast<char>(c);
  }
  return out + "\"";
}

// graph is the exact expected section, markers and CRLFs included.
struct RawBodyCase {
  const char* name;
  std::string body;
  GraphKind kind;
  std::string_view graph;  // the exact graph section
};

// Bodies that reach every branch of the translation with awkward bytes; the
// expected sections are the bytes the translation has always written.
TEST_F(WriterTest, LipsTranslationOfAwkwardBodiesIsExact) {
  // 120 characters is longer than the text the translation keeps; the expected show line holds
  // fewer q's.
  const std::string longText(120, 'q');
  // Rows cover stray bytes and a NUL between tokens, signs such as "--5" and a lone "-", numbers
  // that overflow 16 bits, quotes right behind TEXT, unclosed text running to the data end,
  // overlong texts and tokens, commands cut off at the data end, speed wrapping, font operand
  // variants, PAGE in both kinds, near misses of command names, and every delimiter.
  const RawBodyCase cases[] = {
      {"odd bytes between tokens",
       std::string("MAP 1 2\x80\xff DAP\x01 3 4 ~MAP} 5 6 MAP 7\x7f 8 \0MAP 9 9 DAP 10 11"sv), GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6387 m\r\n"
       "-990 6380 l\r\n"
       "-977 6367 m\r\n"
       "-970 6363 m\r\n"
       "-967 6357 l\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"signs", "DAP -3 +4 DAP --5 +-6 DAP - + DAP -0 +0", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-1010 6380 l\r\n"
       "-1000 6393 l\r\n"
       "-1000 6393 l\r\n"
       "-1000 6393 l\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"numbers beyond 16 bits",
       "MAP 32767 32768 DAP 65535 65536 DAP 99999 -99999 DAP -32768 -32769 MAP 123456789012 7 DAP 007 -65535",
       GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-22849 28239 m\r\n"
       "-1003 6393 l\r\n"
       "26495 -31647 l\r\n"
       "20845 28242 l\r\n"
       "21253 6370 m\r\n"
       "-977 6390 l\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"quote right behind text", "TEXT\"a(b)\\\"MAP 1 1 TEXT'it''s' TEXT \"x\" TEXT 'y\"' EXIT", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "cpt st m\r\n"
       "(a\\(b\\)\\\\) show\r\n"
       "-997 6390 m\r\n"
       "cpt st m\r\n"
       "(it) show\r\n"
       "cpt st m\r\n"
       "(x) show\r\n"
       "cpt st m\r\n"
       "(y\") show\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"text without closing quote", "MAP 1 1 TEXT \"never closed MAP 2 2", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6390 m\r\n"
       "cpt st m\r\n"
       "(never closed MAP 2 2) show\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"text longer than a token", "TEXT \"" + longText + "\" MAP 4 4", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "cpt st m\r\n"
       "(qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq) show\r\n"
       "-987 6380 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"tokens longer than 80 characters",
       std::string(100, 'X') + " MAP " + std::string(90, '1') + " 5 DAP 3 " + std::string(90, '2') + " MAP" +
           std::string(85, 'P') + " 1 1 " + "MAP" + std::string(85, ' ') + "8 9",
       GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "30554 6377 m\r\n"
       "-990 30667 l\r\n"
       "-973 6363 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"move cut off at the data end", "MAP 1 2 DAP 3", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6387 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"move without operands at the data end", "DAP 1 2 MAP", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6387 l\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"speed without operand", "MAP 1 2 SPD", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6387 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"font without operand", "FONT 3 FONT", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "font0 sf\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"text at the data end", "MAP 1 2 TEXT", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6387 m\r\n"
       "cpt st m\r\n"
       "() show\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"speeds", "SPD 3 SPD -1 SPD 65535 SPD 70000 SPD x SPD +9 SPD 21845", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "cpt st m\r\n"
       "10 setlinewidth\r\n"
       "cpt st m\r\n"
       "21842 setlinewidth\r\n"
       "cpt st m\r\n"
       "21842 setlinewidth\r\n"
       "cpt st m\r\n"
       "14880 setlinewidth\r\n"
       "cpt st m\r\n"
       "0 setlinewidth\r\n"
       "cpt st m\r\n"
       "30 setlinewidth\r\n"
       "cpt st m\r\n"
       "7280 setlinewidth\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"fonts", "FONT 3 FONT 03 FONT +3 FONT 3x FONT 2 FONT FONT 3", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "font0 sf\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"page ends an original graph", "MAP 1 1 PAGE MAP 2 2", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6390 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"marksmith opening page", "PAGE MAP 1 1 PAGE MAP 2 2", GraphKind::MarksmithLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6390 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"marksmith later page", "MAP 1 1 PAGE MAP 2 2", GraphKind::MarksmithLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6390 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"near misses of commands", "EXITS MAPS 1 1 DA 2 2 TEX \"t\" PAG FONT3 SPD5 exit MAP 3 3 EXIT MAP 4 4",
       GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-990 6383 m\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
      {"every delimiter", "MAP\t1,2;DAP\f3\r4\nSPD;;5 DAP,,6;;7", GraphKind::OriginalLips,
       "%StartGraph\r\n"
       "font0 sf\r\n"
       "-997 6387 m\r\n"
       "-990 6380 l\r\n"
       "cpt st m\r\n"
       "16 setlinewidth\r\n"
       "-980 6370 l\r\n"
       "stroke\r\n"
       "%EndGraph\r\n"},
  };
  // On a mismatch the actual section is also printed as a C literal in the same form as the graph
  // field, so it can be compared row by row.
  for (const auto& c : cases) {
    s.doc.graph = GraphBuffer{};
    loadLips(s, c.body, c.kind);
    const std::string got = graphBytes(writeToMemory(s));
    EXPECT_EQ(got, c.graph) << c.name << "\n" << cLiteral(got);
  }
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// A graph section far longer than any buffer on the way (lines of every
// length, texts among them) arrives whole and in order, in memory and in a
// real file.
TEST_F(WriterTest, LongLipsSectionArrivesWholeInMemoryAndInAFile) {
  // Each round holds a MAP, a DAP, an SPD and a TEXT with growing numbers, so line lengths vary;
  // 1000 rounds give a file over 80000 bytes.
  constexpr int kRounds = 1000;
  std::string body;
  for (int k = 0; k < kRounds; ++k) {
    const std::string n = std::to_string(k);
    body += "MAP " + n + "," + n + ";DAP " + std::to_string(k + 1) + " " + n + ";SPD " + std::to_string(k % 7) +
            ";TEXT\"label " + n + " (x)\";\r\n";
  }
  body += "EXIT;";
  loadLips(s, body);

  // The expected lines are computed with lipsToMils on the session's map and with width k%7*10/3,
  // so the test holds no converted numbers of its own.
  std::vector<std::string> want{"%StartGraph", "font0 sf"};
  for (int k = 0; k < kRounds; ++k) {
    for (int draw = 0; draw < 2; ++draw) {
      // The m point is (k, k) and the l point (k+1, k), matching the MAP and DAP of round k.
      int16_t x = static_cast<int16_t>(k + draw), y = static_cast<int16_t>(k);
      lipsToMils(s.map, x, y);
      want.push_back(std::to_string(x) + " " + std::to_string(y) + (draw ? " l" : " m"));
    }
    want.push_back("cpt st m");
    want.push_back(std::to_string(k % 7 * 10 / 3) + " setlinewidth");
    want.push_back("cpt st m");
    want.push_back("(label " + std::to_string(k) + " \\(x\\)) show");
  }
  want.push_back("stroke");
  want.push_back("%EndGraph");

  const std::string inMemory = writeToMemory(s);
  EXPECT_EQ(graphSection(inMemory), want);

  // The same document goes through the real file system and must come out byte-identical to the
  // in-memory write, so nothing is lost or reordered on the file path.
  SystemFileSystem fs;
  const std::string path = tempDir() + "/long.ps";
  std::unique_ptr<OutputFile> file = fs.openWrite(path);
  ASSERT_TRUE(file);
  ASSERT_TRUE(writeDocument(s.doc, *file).ok);
  ASSERT_TRUE(file->close());
  const std::string inFile = readFile(path);
  EXPECT_GT(inFile.size(), 80000u);
  EXPECT_TRUE(inFile == inMemory);
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// Everything of a document a write could touch, field by field.
struct LabelFields {
  // Copies of a label's fields, so a snapshot stays as it was whatever the write does to the
  // document's labels; the defaulted == compares member by member.
  std::string text, fontDef;
  int16_t textFont, direction, charSize, pointSize, fontSlot;
  uint16_t x, y;
  uint8_t fontStyle, background;
  bool operator==(const LabelFields&) const = default;
};

// Includes the graph's scan state (scanPos, tokenStart, endOfData) because translation scans the
// graph and must leave it where it was.
struct DocumentFields {
  std::vector<LabelFields> labels;
  std::vector<uint8_t> bytes;
  GraphPos bufferSize, dataLength, scanPos, tokenStart, bodyStart, graphStart, graphEnd;
  bool endOfData, vgFormat;
  GraphKind kind;
  std::string fontLine, setoriginText, trailerText;
  int16_t originX, originY, bboxLeft, bboxTop, cbLeft, cbBottom, cbWidth, cbHeight;
  bool rotated;
  bool operator==(const DocumentFields&) const = default;
};

DocumentFields fieldsOf(const Document& d) {
  // f{} zeroes every field so members left unset still compare equal.
  DocumentFields f{};
  for (const Label* l = d.labels.head; l; l = l->next)
    f.labels.push_back({l->text, l->fontDef, l->textFont, l->direction, l->charSize, l->pointSize, l->fontSlot, l->x,
                        l->y, l->fontStyle, l->background});
  const GraphBuffer& g = d.graph;
  // Bytes are copied through lastPos inclusive only when the buffer is loaded; an unloaded buffer
  // gives an empty vector.
  f.bytes.assign(g.data(), g.data() + (g.loaded() ? g.lastPos() + 1 : 0));
  f.bufferSize = g.lastPos();
  f.dataLength = g.dataLength();
  f.scanPos = g.scanPos;
  f.tokenStart = g.tokenStart;
  f.bodyStart = g.bodyStart();
  f.graphStart = g.graphStart();
  f.graphEnd = g.graphEnd();
  f.endOfData = g.endOfData;
  f.kind = g.kind();
  f.vgFormat = d.vgFormat;
  f.fontLine = d.fontLine;
  f.setoriginText = d.setoriginText;
  f.trailerText = d.trailerText;
  f.originX = d.layout.originX;
  f.originY = d.layout.originY;
  f.bboxLeft = d.layout.bboxLeft;
  f.bboxTop = d.layout.bboxTop;
  f.rotated = d.layout.rotated;
  f.cbLeft = d.copyblock.left;
  f.cbBottom = d.copyblock.bottom;
  f.cbWidth = d.copyblock.width;
  f.cbHeight = d.copyblock.height;
  return f;
}

struct SameDocumentCase {
  const char* name;
  // make fills a freshly prepared session with one scenario; each captureless lambda below
  // converts to this pointer.
  void (*make)(Session&);
};

// Writing is reading: the same document written twice gives the same bytes,
// and the document is field for field what it was (the VG flag, the labels,
// the graph's positions, the font0 line).
TEST(WriterLeavesTheDocument, SameBytesTwiceAndEveryFieldKept) {
  const SameDocumentCase cases[] = {
      {"LIPS graph, VG on, labels in three slots and the logo font",
       [](Session& s) {
         loadLips(s, "MAP 300 907 DAP 600 907 TEXT \"Time\" EXIT MAP 1 1");
         // scanPos and endOfData are set to values other than the defaults, so a write that reset
         // the scan state would show in the comparison.
         s.doc.graph.scanPos = 17;
         s.doc.graph.endOfData = true;
         s.doc.vgFormat = true;
         addLabel(s, "ORVEL", 480, 30, 5, 36, 1);
         addLabel(s, "Flux (a)", 60, 200, 0, 20, 0, 1);
         addLabel(s, "peak", 300, 120, 3, 13, 1);
         addLabel(s, "again", 310, 130, 0, 20);
       }},
      {"PostScript body read back, its own font0 line, VG on",
       [](Session& s) {
         const std::string src = "%!PS-Adobe-2.0\r\n%StartGraph\r\n100 200 m\r\n300 400 l st\r\n%EndGraph\r\nshowpage\r\n";
         fillPostScript(s, src);
         // A font0 line of the document's own, which the write must leave unchanged.
         s.doc.fontLine = "/font0 /Times-Roman findfont 167 scalefont def";
         s.doc.vgFormat = true;
         addLabel(s, "x", 100, 100, 2, 12);
       }},
      {"no graph, no labels, portrait",
       [](Session& s) {
         s.doc.layout.rotated = false;
         s.doc.layout.originX = 1000;
       }},
  };
  // Each case builds its own Rig so no state passes between scenarios; the fields are checked
  // after each of the two writes.
  for (const auto& c : cases) {
    Rig rig;
    rig.startDisplay();
    prepareForOutput(rig.s());
    c.make(rig.s());
    const DocumentFields before = fieldsOf(rig.s().doc);
    const std::string first = writeToMemory(rig.s());
    EXPECT_TRUE(fieldsOf(rig.s().doc) == before) << c.name;
    const std::string second = writeToMemory(rig.s());
    EXPECT_TRUE(first == second) << c.name;
    EXPECT_TRUE(fieldsOf(rig.s().doc) == before) << c.name;
    // dobar must appear exactly when vgFormat was set before the first write.
    EXPECT_EQ(first.find("%StartLabels\r\ndobar\r\n") != std::string::npos, before.vgFormat) << c.name;
  }
}

}  // namespace
}  // namespace tl::test
