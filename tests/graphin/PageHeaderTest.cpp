// The header reader: origin and bounding-box parses with their fallbacks,
// the data end at the final "showpage", the section markers and the
// viewgraph flag, with CR LF, LF-only and CR-only files.
#include "graphin/PageHeader.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "document/PageLayout.h"
#include "session/ProgramState.h"

namespace tl {
namespace {

using test::Rig;

// Every field gets a distinct, non-default value, so a check can tell which fields a parse wrote
// and which it left; layoutChanged starts true so that its clearing shows.
PageLayout oddLayout() {
  PageLayout l;
  l.bboxLeft = 1;
  l.bboxBottom = 2;
  l.bboxRight = 3;
  l.bboxTop = 4;
  l.bboxWidth = 5;
  l.bboxHeight = 6;
  l.originX = 11;
  l.originY = 12;
  l.rotated = false;
  l.layoutChanged = true;
  return l;
}

// Origins are in thousandths of an inch: "7.375 inch" reads as 7375, and 0.0625 as 62.5, rounded
// to 63. A failed parse is expected to write the default origin 7375, 1500 and to leave rotated as
// oddLayout set it.
struct OriginCase {
  const char* name;
  std::string text;
  bool parsed;
  int16_t originX, originY;
  bool rotated;  // when parsed; a failed parse leaves the odd layout's false
};

class OriginParse : public ::testing::TestWithParam<OriginCase> {};

// Only the origin, rotated and layoutChanged may change; the box fields must keep oddLayout's
// values.
TEST_P(OriginParse, ReadsTheTranslateNumbers) {
  const OriginCase& c = GetParam();
  PageLayout l = oddLayout();
  EXPECT_EQ(parseOrigin(c.text, l), c.parsed);
  EXPECT_EQ(l.originX, c.originX);
  EXPECT_EQ(l.originY, c.originY);
  EXPECT_EQ(l.rotated, c.parsed ? c.rotated : false);
  EXPECT_EQ(l.layoutChanged, !c.parsed) << "cleared only by a parsed origin";
  EXPECT_EQ(l.bboxLeft, 1) << "the box is untouched";
}

// "/setorigin {" is 12 bytes, so with these 70 spaces and six more the 7 falls at index 88, past
// the 80-character window.
const std::string kPad70(70, ' ');

INSTANTIATE_TEST_SUITE_P(
    PageHeader, OriginParse,
    ::testing::Values(
        OriginCase{"DefaultProcedure", kDefaultSetoriginText, true, 7375, 1500, true},
        OriginCase{"WrittenDefaultLayout",
                   "/setorigin { 7.375 inch 1.500 inch translate\r\n 90 rotate\r\n 0 0 m } def\r\n", true, 7375,
                   1500, true},
        OriginCase{"WithoutRotate", "/setorigin { 7.375 inch 1.500 inch translate\r\n 0 0 m } def\r\n", true, 7375,
                   1500, false},
        OriginCase{"WholeAndQuarter", "/setorigin { 1 inch 1.25 inch translate } def", true, 1000, 1250, false},
        OriginCase{"HalvesRoundAwayFromZero", "/setorigin { 0.0625 inch 1.0625 inch translate } def", true, 63, 1063,
                   false},
        // The writer writes an origin left of or below the sheet with its
        // minus sign; read without it, the graph moved at every reopen.
        OriginCase{"MinusSignKeepsTheOriginWhereItWas", "/setorigin { -1 inch -2 inch translate } def", true, -1000,
                   -2000, false},
        OriginCase{"MinusSignOfOneNumber", "/setorigin { 1 inch -0.5 inch translate } def", true, 1000, -500, false},
        OriginCase{"NumbersInTextOrderWhateverLiesBetween", "/setorigin { 3 x y z 4 translate } def", true, 3000, 4000,
                   false},
        OriginCase{"NoTranslate", "/setorigin { 1 inch 2 inch moveto } def", false, 7375, 1500, false},
        OriginCase{"TwoDecimalPoints", "/setorigin { 1..5 inch 2 inch translate } def", false, 7375, 1500, false},
        OriginCase{"OnlyOneNumber", "/setorigin { 5 inch translate } def", false, 7375, 1500, false},
        OriginCase{"FirstNumberAfterThe80thCharacter", "/setorigin {" + kPad70 + "      7 inch 1 inch translate } def",
                   false, 7375, 1500, false},
        // The second number starts at character 80 (index 79), the last one allowed.
        OriginCase{"SecondNumberAtThe80thCharacter", "/setorigin 1" + std::string(67, ' ') + "2 translate", true, 1000,
                   2000, false},
        OriginCase{"SecondNumberAtThe81stCharacter", "/setorigin 1" + std::string(68, ' ') + "2 translate", false, 7375,
                   1500, false},
        OriginCase{"EmptyText", "", false, 7375, 1500, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Width and height are expected as right minus left and top minus bottom; a failed parse is
// expected to write the default box 0 0 612 792.
struct BoxCase {
  const char* name;
  std::string line;
  bool parsed;
  int16_t left, bottom, right, top, width, height;
};

class BoundingBoxParse : public ::testing::TestWithParam<BoxCase> {};

// Worked case: "-10 -20 600 780" keeps the minus only on the first number, so bottom is 20, width
// is 600 - (-10) = 610 and height is 780 - 20 = 760.
TEST_P(BoundingBoxParse, ReadsFourIntegers) {
  const BoxCase& c = GetParam();
  PageLayout l = oddLayout();
  EXPECT_EQ(parseBoundingBoxLine(c.line, l), c.parsed);
  EXPECT_EQ(l.bboxLeft, c.left);
  EXPECT_EQ(l.bboxBottom, c.bottom);
  EXPECT_EQ(l.bboxRight, c.right);
  EXPECT_EQ(l.bboxTop, c.top);
  EXPECT_EQ(l.bboxWidth, c.width);
  EXPECT_EQ(l.bboxHeight, c.height);
  EXPECT_EQ(l.originX, 11) << "the origin is untouched";
  // The box parse never clears layoutChanged, parsed or not, unlike the origin parse.
  EXPECT_TRUE(l.layoutChanged);
}

INSTANTIATE_TEST_SUITE_P(
    PageHeader, BoundingBoxParse,
    ::testing::Values(BoxCase{"Letter", "0 0 612 792", true, 0, 0, 612, 792, 612, 792},
                      BoxCase{"Margins", "18 36 594 756", true, 18, 36, 594, 756, 576, 720},
                      BoxCase{"LeadingMinusOnlyOnTheFirst", "-10 -20 600 780", true, -10, 20, 600, 780, 610, 760},
                      BoxCase{"TrailingWordsIgnored", "18 36 594 756 % page 2", true, 18, 36, 594, 756, 576, 720},
                      BoxCase{"Atend", "(atend)", false, 0, 0, 612, 792, 612, 792},
                      BoxCase{"DecimalPointFails", "18 36 594 756.5", false, 0, 0, 612, 792, 612, 792},
                      BoxCase{"ThreeNumbersFail", "18 36 594", false, 0, 0, 612, 792, 612, 792},
                      BoxCase{"OutOfRangeFails", "0 0 70000 792", false, 0, 0, 612, 792, 612, 792},
                      BoxCase{"EmptyLineFails", "", false, 0, 0, 612, 792, 612, 792}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns each CR LF pair of the input into eol and copies every other byte; the extra increment
// skips the pair's LF. Lone CRs or LFs pass through unchanged.
std::string withLineEnds(const std::string& crlf, const std::string& eol) {
  std::string out;
  for (size_t i = 0; i < crlf.size(); ++i) {
    if (crlf.compare(i, 2, "\r\n") == 0) {
      out += eol;
      ++i;
    } else {
      out.push_back(crlf[i]);
    }
  }
  return out;
}

// Returns the 1-based position of the text's first occurrence; a missing text fails the check, and
// npos + 1 wraps to 0.
uint16_t positionOf(const std::string& data, const std::string& text) {
  const size_t at = data.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return static_cast<uint16_t>(at + 1);
}

// Sets up a PostScript buffer with scan position 7 and the odd layout, so that after
// readPageHeader the test sees whether the position came back and which layout fields the reader
// wrote.
void readHeaderOf(Rig& rig, const std::string& data) {
  rig.s().doc.graph.fill(data);
  rig.s().doc.graph.setKind(GraphKind::PostScript);
  rig.s().doc.graph.scanPos = 7;
  rig.s().doc.layout = oddLayout();
  readPageHeader(rig.s().doc);
  EXPECT_EQ(rig.s().doc.graph.scanPos, 7) << "the scan position is restored";
}

// CR LF, LF only and CR only, in that order.
const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

TEST(PageHeader, PlottingProgramFixtureWithEveryLineEnd) {
  // The fixture is stored with CR LF line ends, which withLineEnds rewrites to each ending in
  // turn.
  const std::string fixture = test::readFile(test::fixturePath("orreryps.ps"));
  ASSERT_FALSE(fixture.empty());
  for (const char* eol : kLineEnds) {
    SCOPED_TRACE(testing::PrintToString(std::string(eol)));
    const std::string data = withLineEnds(fixture, eol);
    Rig rig;
    rig.startDisplay();
    readHeaderOf(rig, data);
    const GraphBuffer& g = rig.s().doc.graph;
    const PageLayout& l = rig.s().doc.layout;
    // The kept procedure text holds its inner line end in the file's own form, so the expectation
    // is rebuilt for each ending.
    EXPECT_EQ(rig.s().doc.setoriginText,
              "/setorigin { 1 inch 1.25 inch translate  % move to starting point" + std::string(eol) +
                  "             0 0 m  } def  ");
    // 1 inch and 1.25 inch give 1000 and 1250; without a rotate the layout is unrotated, and the
    // parsed origin clears layoutChanged.
    EXPECT_EQ(l.originX, 1000);
    EXPECT_EQ(l.originY, 1250);
    EXPECT_FALSE(l.rotated);
    EXPECT_FALSE(l.layoutChanged);
    // The box 18 36 594 756 gives width 594 - 18 = 576 and height 756 - 36 = 720.
    EXPECT_EQ(l.bboxLeft, 18);
    EXPECT_EQ(l.bboxBottom, 36);
    EXPECT_EQ(l.bboxRight, 594);
    EXPECT_EQ(l.bboxTop, 756);
    EXPECT_EQ(l.bboxWidth, 576);
    EXPECT_EQ(l.bboxHeight, 720);
    // The data ends just before the final "showpage".
    EXPECT_EQ(g.dataLength(), positionOf(data, "showpage") - 1);
    EXPECT_EQ(g.graphStart(), positionOf(data, "30 setlinewidth"));
    EXPECT_EQ(g.prologEnd(), positionOf(data, "save"));
    // No label markers: the label section collapses onto the data end.
    EXPECT_EQ(g.labelsEnd(), g.dataLength());
    EXPECT_EQ(g.labelsStart(), g.dataLength());
    // There are no font markers either, so the font section collapses onto the prolog end.
    EXPECT_EQ(g.fontsEnd(), g.prologEnd());
    EXPECT_EQ(g.fontsStart(), g.prologEnd());
    EXPECT_FALSE(rig.s().doc.vgFormat);
  }
  // The body ends where the line of "%EndGraph" starts, whatever follows it.
  Rig rig;
  rig.startDisplay();
  readHeaderOf(rig, fixture);
  EXPECT_EQ(rig.s().doc.graph.graphEnd(), positionOf(fixture, "%EndGraph"));
}

// A file laid out like the ones this system writes.
std::string writtenStyleFile(const std::string& labelSection, const std::string& afterLabels) {
  // The label section and the text after %EndLabels are spliced in, so cases can put a dobar call
  // inside or outside the labels; the setorigin procedure is the default one with its rotate.
  return "%!PS-Adobe-2.0\r\n%%Title:   TAGLINER graph\r\n%%BoundingBox: 0 0 612 792\r\n"
         "save\r\n/dobar { 28 setlinewidth 0 0 m } def\r\n"
         "/setorigin { 7.375 inch 1.500 inch translate\r\n 90 rotate\r\n 0 0 m } def\r\n"
         "%FontDefinitions\r\n/font0 /Helvetica-Bold findfont 181 scalefont def\r\n%EndFonts\r\n%%EndProlog\r\n"
         "setorigin\r\n%StartGraph\r\n100 200 m\r\n%EndGraph\r\n%StartLabels\r\n" +
         labelSection + "%EndLabels\r\n" + afterLabels + "showpage grestore \r\nrestore\r\n%%Trailer\r\n\x04";
}

TEST(PageHeader, SectionMarkersInAWrittenFile) {
  const std::string data = writtenStyleFile("font1 sf\r\n300 400 m\r\n(A) show\r\n", "");
  Rig rig;
  rig.startDisplay();
  readHeaderOf(rig, data);
  const GraphBuffer& g = rig.s().doc.graph;
  EXPECT_EQ(g.dataLength(), positionOf(data, "showpage") - 1);
  // The prolog ends at the line of the setorigin call, and each section starts on the line after
  // its opening marker and ends at its closing marker.
  EXPECT_EQ(g.prologEnd(), positionOf(data, "setorigin\r\n%StartGraph"));
  EXPECT_EQ(g.fontsStart(), positionOf(data, "/font0"));
  EXPECT_EQ(g.fontsEnd(), positionOf(data, "%%EndProlog"));
  EXPECT_EQ(g.graphStart(), positionOf(data, "100 200 m"));
  EXPECT_EQ(g.graphEnd(), positionOf(data, "%EndGraph"));
  EXPECT_EQ(g.labelsStart(), positionOf(data, "font1 sf"));
  // With nothing after %EndLabels, the label section is expected to end at showpage.
  EXPECT_EQ(g.labelsEnd(), positionOf(data, "showpage"));
  EXPECT_EQ(rig.s().doc.layout.originX, 7375);
  EXPECT_TRUE(rig.s().doc.layout.rotated);
  EXPECT_FALSE(rig.s().doc.vgFormat) << "the prolog's /dobar is not a call";
}

// vgFormat is preset to the opposite of the expected value so that the reader must write it in
// each case; only a dobar call between %StartLabels and %EndLabels turns it on.
TEST(PageHeader, DobarCallInTheLabelsTurnsTheViewgraphFormatOn) {
  struct Case {
    const char* name;
    std::string labels, after;
    bool vg;
  };
  const Case cases[] = {{"InLabels", "5100 dobar\r\n", "", true},
                        {"AfterLabels", "", "5100 dobar\r\n", false},
                        {"None", "", "", false}};
  for (const Case& c : cases) {
    Rig rig;
    rig.startDisplay();
    rig.s().doc.vgFormat = !c.vg;
    readHeaderOf(rig, writtenStyleFile(c.labels, c.after));
    EXPECT_EQ(rig.s().doc.vgFormat, c.vg) << c.name;
  }
}

// vgFormat starts true to show that the reader clears it when no labels carry a dobar call.
TEST(PageHeader, FileWithoutAnyMarkers) {
  const std::string data = "%!PS-Adobe-2.0\r\n%%Title: GRAPH\r\n100 100 m 200 200 l stroke\r\nshowpage\r\n%%Trailer\r\n";
  Rig rig;
  rig.startDisplay();
  rig.s().doc.vgFormat = true;
  readHeaderOf(rig, data);
  const GraphBuffer& g = rig.s().doc.graph;
  // Without markers every section end collapses onto this cut, the 0-based offset of showpage.
  const uint16_t cut = positionOf(data, "showpage") - 1;
  EXPECT_EQ(g.dataLength(), cut);
  EXPECT_EQ(g.labelsEnd(), cut);
  EXPECT_EQ(g.labelsStart(), cut);
  EXPECT_EQ(g.graphEnd(), cut);
  EXPECT_EQ(g.graphStart(), cut);
  EXPECT_FALSE(rig.s().doc.vgFormat);
  // No origin procedure: the default text and origin; no box: the default box.
  EXPECT_EQ(rig.s().doc.setoriginText, kDefaultSetoriginText);
  EXPECT_EQ(rig.s().doc.layout.originX, 7375);
  EXPECT_EQ(rig.s().doc.layout.originY, 1500);
  EXPECT_TRUE(rig.s().doc.layout.rotated);
  EXPECT_EQ(rig.s().doc.layout.bboxRight, 612);
  EXPECT_EQ(rig.s().doc.layout.bboxHeight, 792);
}

// None of these inputs has a showpage the reader may cut at, whether none at all, only the bare
// word or a file too short, so the data length stays the whole file, the empty one included.
TEST(PageHeader, WithoutShowpageTheDataStaysWhole) {
  for (const std::string& data : {std::string("%!PS-Adobe GRAPH\r\n1 2 m\r\n"), std::string("%!PS"), std::string(""),
                                 std::string("showpage"), std::string("x\x1b\x1b\x1b\x1b\x1b\x1b\x1b")}) {
    Rig rig;
    rig.startDisplay();
    readHeaderOf(rig, data);
    EXPECT_EQ(rig.s().doc.graph.dataLength(), data.size()) << testing::PrintToString(data);
  }
}

// Nine bytes follow showpage in the early file, so the cut is made; in the late one only three
// follow, a CR LF and a final byte, so no cut is made.
TEST(PageHeader, ShowpageMustEndAtLeastFiveBytesBeforeTheEnd) {
  const std::string early = "%!PS GRAPH\r\n1 2 m\r\nshowpage\r\n%%EOF\r\n";
  Rig rig;
  rig.startDisplay();
  readHeaderOf(rig, early);
  EXPECT_EQ(rig.s().doc.graph.dataLength(), positionOf(early, "showpage") - 1);
  // Within the last five bytes only its front part is read: no cut.
  const std::string late = "%!PS GRAPH\r\n1 2 m\r\nshowpage\r\n\x04";
  // The same rig is reused; readHeaderOf refills the buffer and resets the layout first.
  readHeaderOf(rig, late);
  EXPECT_EQ(rig.s().doc.graph.dataLength(), late.size());
}

// The marker's 1-based position is 20 + pad: 16 header bytes, the percent sign, the pad and a CR
// LF. Pad 219 gives 254 after adding 15 and is read, while pad 220 reaches 255 and the default box
// stays.
TEST(PageHeader, BoundingBoxOnlyWithinTheFirst255Bytes) {
  for (size_t pad : {size_t{100}, size_t{219}, size_t{220}, size_t{300}}) {
    const std::string data = "%!PS-Adobe-2.0\r\n%" + std::string(pad, 'x') + "\r\n%%BoundingBox: 18 36 594 756\r\nshowpage\r\n";
    Rig rig;
    rig.startDisplay();
    readHeaderOf(rig, data);
    // The position behind the marker's token and its ending byte must be below 255.
    const bool within = positionOf(data, "%%BoundingBox:") + 15 < 255;
    EXPECT_EQ(within, pad <= 219);
    // Outside the window the default box is written, so bboxLeft is 0 rather than oddLayout's 1.
    EXPECT_EQ(rig.s().doc.layout.bboxLeft, within ? 18 : 0) << pad;
    EXPECT_EQ(rig.s().doc.layout.bboxTop, within ? 756 : 792) << pad;
  }
}

TEST(PageHeader, BoundingBoxValueLineEndsAtEitherLineEnd) {
  // Under each line end the (atend) line must fail and leave the default box, rather than take the
  // four numbers of the following %%Pages line.
  for (const char* eol : kLineEnds) {
    // "(atend)": the numbers on later lines must not be taken.
    const std::string data = withLineEnds("%!PS-Adobe-2.0\r\n%%BoundingBox: (atend)\r\n%%Pages: 1 2 3 4\r\nshowpage\r\n", eol);
    Rig rig;
    rig.startDisplay();
    readHeaderOf(rig, data);
    EXPECT_EQ(rig.s().doc.layout.bboxLeft, 0);
    EXPECT_EQ(rig.s().doc.layout.bboxRight, 612);
    EXPECT_EQ(rig.s().doc.layout.bboxWidth, 612);
  }
}

// Without the closing def the procedure is not taken, so the default text and origin apply.
TEST(PageHeader, OriginProcedureWithoutDefFallsBack) {
  const std::string data = "%!PS GRAPH\r\n/setorigin { 1 inch 2 inch translate }\r\n";
  Rig rig;
  rig.startDisplay();
  readHeaderOf(rig, data);
  EXPECT_EQ(rig.s().doc.setoriginText, kDefaultSetoriginText);
  EXPECT_EQ(rig.s().doc.layout.originX, 7375);
}

// A procedure padded with 300 spaces is stored cut to its first 255 bytes. The origin is still
// read from the cut text because its translate lies early: 2 and 3 inches give 2000 and 3000.
TEST(PageHeader, LongOriginProcedureIsCutTo255) {
  const std::string body = "/setorigin { 2 inch 3 inch translate " + std::string(300, ' ') + "} def\r\nx\r\n";
  Rig rig;
  rig.startDisplay();
  readHeaderOf(rig, "%!PS GRAPH\r\n" + body);
  EXPECT_EQ(rig.s().doc.setoriginText, body.substr(0, 255));
  EXPECT_EQ(rig.s().doc.layout.originX, 2000);
  EXPECT_EQ(rig.s().doc.layout.originY, 3000);
}

}  // namespace
}  // namespace tl
