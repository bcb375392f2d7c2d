// Reading labels back: hand-made files shaped like this program's output,
// MARKSMITH graphs, broken label sections that must still end, and round
// trips through the real writer as a user makes them with key scripts.
#include "shell/OpenGraph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "labels/LabelCommands.h"
#include "labels/WorkingCopy.h"
#include "platform/ProgramExit.h"
#include "psout/DocumentWriter.h"
#include "shell/CommandLoop.h"
#include "shell/ProgramDriver.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::Rig;

// Opens bytes as a graph file the way a cycle does: load, reset, read-back.
struct Opened {
  explicit Opened(std::string_view bytes, std::string_view keys = "", const std::string& name = "graph.ps")
      : rig(keys) {
    rig.startDisplay();
    rig.loadBytes(bytes, name);
    perGraphReset(rig.s());
    announceLabels(rig.s());
  }
  Session& s() { return rig.s(); }
  std::vector<Label*> labels() {
    std::vector<Label*> out;
    for (Label* l = s().doc.labels.head; l; l = l->next) out.push_back(l);
    return out;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (Label* l : labels()) out.push_back(l->text);
    return out;
  }
  // Edits with the rest of the key script until it is used up.
  void edit() {
    try {
      commandLoop(s());
    } catch (const ProgramExit&) {
    }
  }
  // The whole output document, as a save writes it.
  std::string save() {
    commitScratch(s().editor);
    MemoryOutput out;
    EXPECT_TRUE(writeDocument(s().doc, out).ok);
    return out.bytes();
  }
  Rig rig;
};

using Texts = std::vector<std::string>;

std::string fixture(const std::string& name) { return test::readFile(test::fixturePath(name)); }

// The lines between "%StartLabels" and "%EndLabels".
std::string labelSection(const std::string& doc) {
  const size_t a = doc.find("%StartLabels");
  const size_t b = doc.find("%EndLabels");
  if (a == std::string::npos || b == std::string::npos) return "";
  return doc.substr(a, b - a);
}

// A file shaped like this program's output with the given font lines and
// label lines (CR LF line ends).
std::string taglinerFile(const std::string& fonts, const std::string& labels, bool endMarker = true) {
  std::string f =
      "%!PS-Adobe-2.0\r\n%%Creator: Avery N. Calder\r\n%%Title:   TAGLINER graph\r\n"
      "%%BoundingBox: 18  36  594  756\r\n%%Pages: 1\r\n%%EndComments\r\nsave\r\n"
      "/setorigin {  1.000 inch  1.250 inch translate\r\n             0 0 m } def\r\n"
      "%FontDefinitions\r\n" +
      fonts +
      "%EndFonts\r\n%%EndProlog\r\n%%BeginSetup\r\nsetorigin\r\n%%EndSetup\r\n%StartGraph\r\n"
      "1000 1000 m\r\n6000 1000 l\r\nstroke\r\n%EndGraph\r\n%StartLabels\r\n" +
      labels;
  if (endMarker) f += "%EndLabels\r\n";
  return f + "showpage grestore \r\nrestore\r\n%%Trailer\r\n\x04\r\n";
}

const std::string kSlotOne = "/font0 /Helvetica-Bold findfont 181 scalefont def\r\n"
                             "/font1 /Times-Roman findfont 278 scalefont def\r\n";

std::string labelGroup(int slot, int x, int y, const std::string& text, const std::string& ending = "show") {
  return "font" + std::to_string(slot) + " sf\r\n" + std::to_string(x) + " " + std::to_string(y) + " m\r\n(" + text +
         ") " + ending + "\r\n";
}

// The unzoomed screen position of a point in mils.
void screenOf(Session& s, int16_t& x, int16_t& y) { milsToScreen(s.map, x, y); }

TEST(ReadBack, SizesStylesEndingsAndTexts) {
  Opened o(fixture("readback_sizes.ps"));
  // File order twenty, thirteen, sixty, (empty), unknown: the list in that order.
  ASSERT_EQ(o.texts(), (Texts{"twenty", "thirteen (b) \\", "sixty nested x", "unknown"}));
  auto l = o.labels();
  EXPECT_EQ(l[0]->pointSize, 20);  // 278
  EXPECT_EQ(l[0]->fontStyle, 0);
  EXPECT_EQ(l[0]->background, 0);
  EXPECT_EQ(l[0]->direction, 0);
  EXPECT_EQ(l[1]->pointSize, 13);  // 181
  EXPECT_EQ(l[1]->fontStyle, 3);
  EXPECT_EQ(l[1]->background, 1);  // s
  EXPECT_EQ(l[1]->direction, 0);
  EXPECT_EQ(l[2]->pointSize, 60);  // 833
  EXPECT_EQ(l[2]->fontStyle, 4);
  EXPECT_EQ(l[2]->background, 1);  // rs
  EXPECT_EQ(l[2]->direction, 1);
  // font9 names no slot: the last slot's size and style.
  EXPECT_EQ(l[3]->pointSize, 60);
  EXPECT_EQ(l[3]->fontStyle, 4);
  EXPECT_EQ(l[3]->background, 0);  // rsho
  EXPECT_EQ(l[3]->direction, 1);
  int16_t x = 2333, y = 4120;
  screenOf(o.s(), x, y);
  EXPECT_EQ(l[0]->x, static_cast<uint16_t>(x));
  EXPECT_EQ(l[0]->y, static_cast<uint16_t>(y));
  EXPECT_EQ(o.s().doc.fontLine, "/font0 /Helvetica findfont 167 scalefont def");
}

TEST(ReadBack, LeavesNoSelectionAndTheDefaultSizeBack) {
  Opened o(fixture("readback_sizes.ps"));
  EXPECT_EQ(o.s().editor.selectedLabel, nullptr);
  EXPECT_EQ(o.s().editor.newLabelPointSize, 20);
  EXPECT_NE(o.rig.traceText().find("clear\ntext \"looking for existing labels\"\nnewline\n"), std::string::npos);
}

TEST(ReadBack, FontSectionWithoutFontZero) {
  Opened o(fixture("readback_nofont0.ps"));
  EXPECT_EQ(o.s().doc.fontLine, "/font0 /Helvetica-Bold findfont 181 scalefont def");
  ASSERT_EQ(o.texts(), (Texts{"one"}));
  EXPECT_EQ(o.labels()[0]->fontStyle, 1);
  EXPECT_EQ(o.labels()[0]->pointSize, 20);
}

TEST(ReadBack, LabelGroupWithoutMoveEndsAndKeepsEachLabelOnce) {
  // The second group has no "m", and no "%EndLabels" closes the section.
  Opened o(fixture("readback_missing_m.ps"));
  ASSERT_EQ(o.texts(), (Texts{"A", "B"}));
  int16_t x = 100, y = 100;
  screenOf(o.s(), x, y);
  EXPECT_EQ(o.labels()[1]->x, static_cast<uint16_t>(x));
  EXPECT_EQ(o.labels()[1]->y, static_cast<uint16_t>(y));
  EXPECT_EQ(o.labels()[1]->pointSize, 13);
}

class LabelCounts : public ::testing::TestWithParam<int> {};

TEST_P(LabelCounts, EveryLabelComesBackOnce) {
  for (bool endMarker : {true, false}) {
    std::string groups;
    for (int i = 1; i <= GetParam(); ++i) groups += labelGroup(1, 100 * i, 50 * i, "L" + std::to_string(i));
    Opened o(taglinerFile(kSlotOne, groups, endMarker));
    Texts expected;
    for (int i = 1; i <= GetParam(); ++i) expected.push_back("L" + std::to_string(i));
    EXPECT_EQ(o.texts(), expected) << (endMarker ? "with" : "without") << " %EndLabels";
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, LabelCounts, ::testing::Values(0, 1, 3, 20));

TEST(ReadBack, GraphWithoutFontSectionHasNoLabels) {
  // A plotting program's own graph: its texts are not labels.
  Opened o(fixture("orreryps.ps"));
  EXPECT_EQ(o.s().doc.labels.head, nullptr);
  EXPECT_EQ(o.s().editor.newLabelPointSize, 20);
}

TEST(ReadBack, MoreThanTwentySlotsAreAllFound) {
  std::string fonts = "/font0 /Helvetica-Bold findfont 181 scalefont def\r\n";
  for (int i = 1; i <= 22; ++i)
    fonts += "/font" + std::to_string(i) + " /Helvetica findfont " + std::to_string(139 + i * 14) +
             " scalefont def\r\n";
  Opened o(taglinerFile(fonts, labelGroup(22, 1000, 1000, "far") + labelGroup(21, 1000, 1000, "near")));
  ASSERT_EQ(o.texts(), (Texts{"far", "near"}));
  EXPECT_EQ(o.labels()[0]->pointSize, 32);  // 139 + 308 = 447 -> 32.18
  EXPECT_EQ(o.labels()[1]->pointSize, 31);  // 433 -> 31.18
  EXPECT_EQ(o.labels()[1]->fontStyle, 2);
}

TEST(ReadBack, FontZeroWithoutSizeGivesTheDefaultSize) {
  Opened o(taglinerFile("/font0 /Times-Roman findfont def\r\n", labelGroup(7, 1000, 1000, "x")));
  EXPECT_EQ(o.s().doc.fontLine, "/font0 /Times-Roman findfont def");
  ASSERT_EQ(o.texts(), (Texts{"x"}));
  EXPECT_EQ(o.labels()[0]->pointSize, 13);
}

TEST(ReadBack, OriginalLipsGraphIsLeftAlone) {
  Rig rig;
  rig.startDisplay();
  rig.loadBytes(fixture("orrery.lip"), "graph.lip");
  perGraphReset(rig.s());
  rig.s().editor.newLabelPointSize = 12;
  announceLabels(rig.s());
  EXPECT_EQ(rig.s().doc.labels.head, nullptr);
  EXPECT_EQ(rig.s().editor.newLabelPointSize, 12);
}

TEST(ReadBack, MarksmithLabelsWithTheirGenfSizesAndStyles) {
  Opened o(fixture("marksmith-font2.lip"), "", "graph.lip");
  // "Time (s)" stands behind the body start: it belongs to the graph.
  ASSERT_EQ(o.texts(), (Texts{"Peak \"B\"", "Peak A"}));
  auto l = o.labels();
  EXPECT_EQ(l[1]->fontStyle, 3);  // HELVB4
  EXPECT_EQ(l[1]->pointSize, 18);
  EXPECT_EQ(l[0]->fontStyle, 0);  // TIMES1
  EXPECT_EQ(l[0]->pointSize, 24);
  EXPECT_EQ(l[1]->background, 0);
  int16_t x = 900, y = 450;
  lipsToScreen(o.s().map, x, y);
  EXPECT_EQ(l[1]->x, static_cast<uint16_t>(x));
  EXPECT_EQ(l[1]->y, static_cast<uint16_t>(y));
}

struct GenfCase {
  const char* name;
  const char* genf;
  int style, size;
};

class GenfLines : public ::testing::TestWithParam<GenfCase> {};

TEST_P(GenfLines, GiveStyleAndSize) {
  const std::string file = std::string("(O]\r\nVDM,DTF;\r\n") + GetParam().genf +
                           "\r\nFONT 3;\r\nMAP 900,450;\r\nTEXT \"lab\";\r\nFONT 2;\r\nMAP 10,10;\r\n"
                           "DAP 20,20;\r\nEXIT;\r\n\x0c\x1a";
  Opened o(file, "", "graph.lip");
  ASSERT_EQ(o.texts(), (Texts{"lab"}));
  EXPECT_EQ(o.labels()[0]->fontStyle, GetParam().style);
  EXPECT_EQ(o.labels()[0]->pointSize, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Genf, GenfLines,
    ::testing::Values(GenfCase{"NoBlankAfterComma", "GENF 3,'HELV4',12;", 3, 12},
                      GenfCase{"BlankAfterComma", "GENF 3, 'HELV3',14;", 2, 14},
                      GenfCase{"OtherNumberFirst", "GENF 1,'TIMES2',30;\r\nGENF 3,'SYM5',16;", 4, 16},
                      GenfCase{"LastCharacterNotADigit", "GENF 3,'HELVB',12;", 3, 12},
                      GenfCase{"LastDigitSeven", "GENF 3,'HELV7',12;", 3, 12},
                      GenfCase{"SizeNotAnInteger", "GENF 3,'HELV2',big;", 1, 20},
                      GenfCase{"NoGenf", "", 3, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBack, MarksmithGroupWithoutMapIsDroppedWithoutStealing) {
  const std::string file =
      "(O]\r\nVDM,DTF;\r\nGENF 3,'HELV4',12;\r\nFONT 3;\r\nTEXT 'lost';\r\nFONT 3;\r\nMAP 900,450;\r\n"
      "TEXT 'kept';\r\nFONT 2;\r\nMAP 10,10;\r\nEXIT;\r\n";
  Opened o(file, "", "graph.lip");
  EXPECT_EQ(o.texts(), (Texts{"kept"}));
}

// The words that start a MARKSMITH body ("PAGE", "FONT 2") inside a label's
// text are text: the body starts at the real command behind the labels.
TEST(ReadBack, MarksmithBodyWordsInsideALabelTextAreText) {
  for (const char* text : {"see PAGE here", "FONT 2", "PAGE"}) {
    const std::string file = std::string("(O]\r\nVDM,DTF;\r\nGENF 3,'HELV4',12;\r\nFONT 3;\r\nMAP 900,450;\r\nTEXT '") +
                             text + "';\r\nFONT 3;\r\nMAP 900,650;\r\nTEXT 'second';\r\nPAGE;\r\nMAP 10,10;\r\n"
                             "DAP 20,20;\r\nEXIT;\r\n";
    Opened o(file, "", "graph.lip");
    EXPECT_EQ(o.texts(), (Texts{"second", text})) << text;
  }
}

// ---- round trips through the writer ----

// The list comes back in the order it was saved: which opaque label covers
// which on the page does not change with a save and a reopen.
TEST(RoundTrip, ThreeLabelsComeBackInTheirOrder) {
  Opened first(fixture("orreryps.ps"), "F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter");
  first.edit();
  ASSERT_EQ(first.texts(), (Texts{"L3", "L2", "L1"}));
  const std::string doc = first.save();
  Opened again(doc, "", "saved.ps");
  EXPECT_EQ(again.texts(), (Texts{"L3", "L2", "L1"}));
  // Positions come back within one pixel at zoom 1.
  auto a = first.labels();
  auto b = again.labels();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_LE(std::abs(a[i]->x - b[i]->x), 1) << a[i]->text;
    EXPECT_LE(std::abs(a[i]->y - b[i]->y), 1) << a[i]->text;
  }
}

TEST(RoundTrip, EveryEndingSizeAndStyle) {
  // show: default; s: opaque; rsho and rs: turned, then opaque for rs.
  Opened first(fixture("orreryps.ps"),
               "F1 \"plain\" Enter F1 \"box\" Enter F2 F3 o F2 F2 \"13\" Enter "
               "F1 \"up\" Enter F2 F3 t F2 F1 \"0\" Enter F2 F2 \"60\" Enter F1 \"upbox\" Enter F2 F3 o");
  first.edit();
  ASSERT_EQ(first.texts(), (Texts{"upbox", "up", "box", "plain"}));
  Session& s = first.s();
  auto turn = [&](Label* l) {
    rotateLabel(s, *l);
    if (l == s.editor.selectedLabel) reloadScratch(s.editor);
  };
  auto l = first.labels();
  turn(l[1]);
  l[1]->background = 0;
  turn(l[0]);
  const std::string doc = first.save();
  const std::string section = labelSection(doc);
  EXPECT_NE(section.find("(upbox) rs\r\n"), std::string::npos);
  EXPECT_NE(section.find("(up) rsho\r\n"), std::string::npos);
  EXPECT_NE(section.find("(box) s\r\n"), std::string::npos);
  EXPECT_NE(section.find("(plain) show\r\n"), std::string::npos);

  Opened again(doc, "", "saved.ps");
  ASSERT_EQ(again.texts(), (Texts{"upbox", "up", "box", "plain"}));
  auto b = again.labels();
  for (size_t i = 0; i < 4; ++i) {
    const Label* orig = l[i];
    EXPECT_EQ(b[i]->pointSize, orig->pointSize) << orig->text;
    EXPECT_EQ(b[i]->fontStyle, orig->fontStyle) << orig->text;
    EXPECT_EQ(b[i]->background, orig->background) << orig->text;
    EXPECT_EQ(b[i]->direction, orig->direction) << orig->text;
  }
  EXPECT_EQ(b[2]->pointSize, 13);
  EXPECT_EQ(b[1]->pointSize, 60);
  EXPECT_EQ(b[1]->fontStyle, 0);
}

TEST(RoundTrip, ParenthesesAndBackslashesSurvive) {
  Opened first(fixture("orreryps.ps"), "F1 \"a(b)\\\\c\" Enter F1 \"x)\" Enter");
  first.edit();
  ASSERT_EQ(first.texts(), (Texts{"x)", "a(b)\\c"}));
  Opened again(first.save(), "", "saved.ps");
  EXPECT_EQ(again.texts(), (Texts{"x)", "a(b)\\c"}));
}

TEST(RoundTrip, SavingAReopenedFileGivesTheSameLabelLines) {
  Opened first(fixture("orreryps.ps"), "F1 \"one\" Enter F2 F2 \"13\" Enter F1 \"two\" Enter F1 \"three\" Enter");
  first.edit();
  const std::string doc1 = first.save();
  Opened second(doc1, "", "saved.ps");
  const std::string doc2 = second.save();
  Opened third(doc2, "", "saved2.ps");
  const std::string doc3 = third.save();
  // Every save writes the same label lines, in the same order.
  EXPECT_FALSE(labelSection(doc1).empty());
  EXPECT_EQ(labelSection(doc2), labelSection(doc1));
  EXPECT_EQ(labelSection(doc3), labelSection(doc1));
  EXPECT_EQ(third.texts(), (Texts{"three", "two", "one"}));
  EXPECT_EQ(second.s().doc.fontLine, first.s().doc.fontLine);
}

}  // namespace
}  // namespace tl
