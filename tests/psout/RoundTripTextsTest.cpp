// Whatever a label or a graph text holds, a document written, reopened and
// written again gives the same labels (in the same order), the same VG state,
// the same graph and the same bytes: no text acts as a section marker or as a
// command of the label section, and Ghostscript prints every document. And a
// copied PostScript body ends in exactly one "%EndGraph" line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "PsoutSupport.h"
#include "document/Document.h"
#include "document/PixelFrame.h"
#include "document/LabelList.h"
#include "graphin/DocumentReader.h"
#include "labels/WorkingCopy.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"

namespace tl::test {
namespace {

const PixelFrame kFrame = makePixelFrame(639, 463);

std::string written(const Document& doc) {
  MemoryOutput out;
  EXPECT_TRUE(writeDocument(doc, out).ok);
  return out.bytes();
}

std::vector<std::string> textsOf(const Document& doc) {
  std::vector<std::string> texts;
  for (const Label* l = doc.labels.head; l; l = l->next) texts.push_back(l->text);
  return texts;
}

// Reads bytes as a saved file; the read must succeed.
void reopen(const std::string& bytes, Document& doc, const PixelFrame& frame) {
  const ReadResult r = readDocument(bytes, "saved.ps", frame, doc);
  ASSERT_TRUE(r.ok) << r.reason;
}

void expectPrints(const std::string& doc, const std::string& name) {
  const std::string dir = tempDir();
  writeFile(dir + "/doc.ps", doc);
  const GsResult r = runGhostscript("-sDEVICE=nullpage", dir + "/doc.ps");
  EXPECT_EQ(r.status, 0) << name << ": " << r.output;
}

// Writes the document, reopens it and writes it again: the same texts, VG
// state and bytes; a third reading gives the same document as the second.
void expectStableRoundTrip(const Document& doc, const std::string& name) {
  const std::string once = written(doc);
  Document second, third;
  reopen(once, second, doc.frame);
  EXPECT_EQ(textsOf(second), textsOf(doc)) << name;
  EXPECT_EQ(second.vgFormat, doc.vgFormat) << name;
  const std::string twice = written(second);
  EXPECT_EQ(twice, once) << name;
  reopen(twice, third, doc.frame);
  EXPECT_TRUE(sameDocument(second, third)) << name;
  expectPrints(twice, name);
}

struct WriterRig {
  Rig rig;
  Session& s = rig.s();
  WriterRig() {
    rig.startDisplay();
    prepareForOutput(s);
  }
};

// Every marker and command word the reader looks for, the bytes a string
// escapes, line ends and other control bytes, and Latin-1 letters.
const char* const kTexts[] = {
    "see %EndLabels here", "%StartGraph", "%EndGraph", "%StartLabels", "%EndLabels", "%%EndProlog",
    "%FontDefinitions", "%EndFonts", "do dobar now", "dobar", "(dobar)", "a(b)c", ")(", "((", "\\", "\\)",
    "back\\slash", "line\r\n%EndLabels", "cr\r%EndGraph", "lf\n%StartLabels", "tab\tand\x01\x04\x7f",
    "\\101 stays", "\xe9t\xe9 \xff", "/setorigin { 9 inch 9 inch translate } def", "showpage",
};

// A LIPS graph with labels "first", the text and "third": VG off and on.
TEST(RoundTripTexts, LabelTextsNeverActAsMarkersOrCommands) {
  for (const char* text : kTexts) {
    for (bool vg : {false, true}) {
      WriterRig w;
      fillGraph(w.s.doc.graph, "MAP 300 907 DAP 600 907 EXIT", GraphKind::OriginalLips);
      w.s.doc.vgFormat = vg;
      addLabel(w.s, "third", 100, 100, 3, 20);
      addLabel(w.s, text, 200, 150, 1, 14, 1);
      addLabel(w.s, "first", 300, 200, 3, 20);
      expectStableRoundTrip(w.s.doc, testing::PrintToString(std::string(text)) + (vg ? " (VG)" : ""));
    }
  }
}

// The same texts as graph texts: a LIPS TEXT translated into the graph.
TEST(RoundTripTexts, LipsGraphTextsNeverActAsMarkers) {
  for (const char* text : kTexts) {
    const std::string t(text);
    WriterRig w;
    fillGraph(w.s.doc.graph, "MAP 300 907 TEXT\"x " + t + " y\" EXIT", GraphKind::OriginalLips);
    addLabel(w.s, "kept", 100, 100, 3, 20);
    addLabel(w.s, "also kept", 100, 200, 3, 20);
    expectStableRoundTrip(w.s.doc, "LIPS text " + testing::PrintToString(t));
  }
}

// And inside a PostScript body as another program wrote it: parentheses and
// backslashes escaped, line ends and other bytes raw inside the string.
TEST(RoundTripTexts, PostScriptBodyTextsNeverActAsMarkers) {
  for (const char* text : kTexts) {
    std::string escaped;
    for (const char c : std::string_view(text)) {
      if (c == '(' || c == ')' || c == '\\') escaped += '\\';
      escaped += c;
    }
    const std::string body = "400 4500 m\r\n(" + escaped + ") show\r\n";
    const std::string file = "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n/m {moveto} def\r\n%%EndProlog\r\n"
                             "%StartGraph\r\n" + body + "%EndGraph\r\nshowpage\r\nrestore\r\n";
    const std::string name = "body text " + testing::PrintToString(std::string(text));
    Document doc;
    reopen(file, doc, kFrame);
    EXPECT_EQ(doc.vgFormat, false) << name;
    EXPECT_EQ(doc.labels.head, nullptr) << name;
    const std::string out = written(doc);
    EXPECT_NE(out.find("%StartGraph\r\n" + body + "%EndGraph\r\n%StartLabels\r\n"), std::string::npos) << name;
    Document again;
    reopen(out, again, kFrame);
    EXPECT_EQ(written(again), out) << name;
  }
}

// A prolog procedure holding a line "%StartGraph" (a comment inside the
// procedure): the graph still starts at the real marker behind the prolog.
TEST(RoundTripTexts, StrayStartGraphInThePrologIsNotTheGraph) {
  const std::string file =
      "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n/m {moveto} def /l {lineto} def\r\n/proc {\r\n%StartGraph\r\n"
      " 1 pop } def\r\n%%EndProlog\r\n%StartGraph\r\n100 200 m 300 400 l stroke\r\n%EndGraph\r\nshowpage\r\n";
  Document doc;
  reopen(file, doc, kFrame);
  const std::string out = written(doc);
  EXPECT_NE(out.find("%StartGraph\r\n100 200 m 300 400 l stroke\r\n%EndGraph\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("1 pop } def"), std::string::npos) << "no part of the prolog is copied as the graph";
  expectPrints(out, "stray marker in the prolog");
}

// Exactly one "%EndGraph": a reopened graph keeps its body and gains no
// marker; a body without one keeps every byte and the marker its own line;
// marker lines an earlier save left behind the first are dropped.
TEST(RoundTripTexts, OneEndGraphMarker) {
  const std::string labels = "%StartLabels\r\n%EndLabels\r\nshowpage\r\nrestore\r\n";
  const struct {
    const char* name;
    std::string body;  // behind "%StartGraph"
    std::string copied;
  } cases[] = {
      {"marked", "0 0 m 10 10 l stroke\r\n%EndGraph\r\n" + labels, "0 0 m 10 10 l stroke\r\n"},
      {"unmarked, no line end", "400 4500 m (Flux) show", "400 4500 m (Flux) show\r\n"},
      {"unmarked, before showpage", "400 4500 m (Flux) show showpage\r\nrestore\r\n", "400 4500 m (Flux) show \r\n"},
      {"unmarked, line end", "400 4500 m (Flux) show\n", "400 4500 m (Flux) show\n"},
      {"unmarked, labels behind", "400 4500 m (Flux) show\r\n" + labels, "400 4500 m (Flux) show\r\n"},
      {"marked three times", "0 0 m\r\n%EndGraph\r\n%EndGraph\r\n%EndGraph\r\n" + labels, "0 0 m\r\n"},
      {"marker inside a string of the body", "(a\r\n%EndGraph\r\nb) show\r\n%EndGraph\r\n" + labels,
       "(a\r\n%EndGraph\r\nb) show\r\n"},
      {"empty", "%EndGraph\r\n" + labels, ""},
  };
  for (const auto& c : cases) {
    const std::string file =
        "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n/m {moveto} def /l {lineto} def\r\n%%EndProlog\r\n"
        "%StartGraph\r\n" + c.body;
    Document doc;
    reopen(file, doc, kFrame);
    const std::string out = written(doc);
    EXPECT_NE(out.find("%StartGraph\r\n" + c.copied + "%EndGraph\r\n%StartLabels"), std::string::npos)
        << c.name << "\n" << out;
    expectPrints(out, c.name);
    // Reopened and saved again and again: byte for byte the same file.
    std::string previous = out;
    for (int round = 0; round < 3; ++round) {
      Document again;
      reopen(previous, again, kFrame);
      const std::string next = written(again);
      EXPECT_EQ(next, out) << c.name << ", round trip " << round + 1;
      previous = next;
    }
  }
}

// A font0 line without its "def" is written back as read; reopened, it is
// still that one line, not joined to the slot line behind it, and the slot
// line behind it keeps its font.
TEST(RoundTripTexts, FontZeroLineWithoutDefStaysItsOwnLine) {
  const struct {
    const char* fixture;
    const char* fontLine;
    uint8_t firstStyle;
  } cases[] = {{"fuzz_document_font0_without_def.ps", "/font0 /Helvetica findfont 167 scalefoh", 3},
               {"fuzz_document_font0_alone.ps", "/font0 ", 4}};
  for (const auto& c : cases) {
    Document first;
    reopen(readFile(fixturePath(c.fixture)), first, kFrame);
    EXPECT_EQ(first.fontLine, c.fontLine) << c.fixture;
    ASSERT_NE(first.labels.head, nullptr) << c.fixture;
    EXPECT_EQ(first.labels.head->fontStyle, c.firstStyle) << c.fixture;
    const std::string once = written(first);
    Document second;
    reopen(once, second, kFrame);
    EXPECT_EQ(second.fontLine, first.fontLine) << c.fixture;
    EXPECT_EQ(second.labels.head->fontStyle, c.firstStyle) << c.fixture;
    EXPECT_EQ(written(second), once) << c.fixture;
  }
}

// A label of a damaged or foreign file that stands above or left of the
// graph area, or far beyond the sheet, comes back at the nearest edge of
// the room moves keep labels in, not wrapped round to the other side; saved
// and reopened, it stays there.
TEST(RoundTripTexts, LabelsFarOffTheAreaComeBackAtItsEdgeAndStay) {
  WriterRig w;
  Label* l = insertLabel(w.s.doc.labels);
  initLabel(w.s, *l);
  l->text = "far";
  l->x = 100;
  l->y = 100;
  const std::string base = written(w.s.doc);
  const MilsPoint at = labelMils(w.s.doc.frame, *l);
  const std::string line = std::to_string(at.x) + " " + std::to_string(at.y) + " m";
  ASSERT_NE(base.find(line), std::string::npos);
  const struct {
    int mx, my;
    bool atLeft, atTop, atRight, atBottom;
  } cases[] = {
      {2333, 9352, false, true, false, false},    // above the graph area
      {-5000, 100, true, false, false, false},    // left of it
      {32767, -32768, false, false, true, true},  // as far right and down as 16 bits go
      {-32768, 32767, true, true, false, false},
  };
  for (const auto& c : cases) {
    std::string bytes = base;
    bytes.replace(bytes.find(line), line.size(), std::to_string(c.mx) + " " + std::to_string(c.my) + " m");
    Document first;
    reopen(bytes, first, kFrame);
    ASSERT_NE(first.labels.head, nullptr);
    const Label& got = *first.labels.head;
    if (c.atLeft) {
      EXPECT_EQ(got.x, 0) << c.mx << " " << c.my;
    }
    if (c.atTop) {
      EXPECT_EQ(got.y, 0) << c.mx << " " << c.my;
    }
    // The far edges lie beyond the sheet plus a screen, within 16 bits.
    if (c.atRight) {
      EXPECT_GT(got.x, 1500) << c.mx;
    }
    if (c.atBottom) {
      EXPECT_GT(got.y, 1500) << c.my;
    }
    const MilsPoint back = labelMils(first.frame, got);
    EXPECT_LE(std::abs(back.x), 32100);
    EXPECT_LE(std::abs(back.y), 32100);
    expectStableRoundTrip(first, "far " + std::to_string(c.mx) + " " + std::to_string(c.my));
  }
  // The fuzzer's document: a label 3,000 mils above the area.
  Document found;
  reopen(readFile(fixturePath("fuzz_document_label_above_area.ps")), found, kFrame);
  expectStableRoundTrip(found, "fuzz_document_label_above_area.ps");
}

// The graph body starts on the line after "%StartGraph": bytes behind that
// line's end (here a form feed and "%EndGraph", no marker as it does not
// start a line) are the body's and are copied as they are, so the saved file
// saves again the same. The fuzzer's file has "%StartGraph" CR FF "%EndGraph".
TEST(RoundTripTexts, TheBodyStartsOnTheLineAfterItsMarker) {
  // (A damaged file: its font0 line does not print, so only the round trip
  // is checked.)
  Document found, second;
  reopen(readFile(fixturePath("fuzz_document_form_feed_in_graph.ps")), found, kFrame);
  const std::string once = written(found);
  EXPECT_NE(once.find("%StartGraph\r\n\f%EndGraph\r\n%EndGraph\r\n%StartLabels"), std::string::npos);
  reopen(once, second, kFrame);
  EXPECT_EQ(written(second), once);
}

}  // namespace
}  // namespace tl::test
