// Opening graph files: the name, the size limit, the kind detection with its
// console texts and pauses, the marker window, the MARKSMITH body search,
// the end repair of LIPS graphs, and failures that must leave no graph.
#include "shell/OpenGraph.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "session/ConsolePrims.h"
#include "GraphGen.h"
#include "document/Document.h"
#include "graphin/DocumentReader.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

// The trace lines written since the display start-up.
struct LoadRun {
  // Starts the display first and keeps the length of the trace text at that point, so trace()
  // shows only what a load or an open writes after start-up. The keys are the script that any
  // prompt inside the open reads.
  explicit LoadRun(const std::string& keys = "") : rig(keys) {
    rig.startDisplay();
    before = rig.traceText().size();
  }
  // The part of the trace after the start-up mark; a load that writes nothing to the console gives
  // an empty string.
  std::string trace() const { return rig.traceText().substr(before); }
  Session& s() { return rig.s(); }
  // The document's graph buffer, the one that loadBytes and openGraph fill or leave empty.
  GraphBuffer& g() { return rig.s().doc.graph; }
  Rig rig;
  size_t before = 0;
};

// Gives the 1-based buffer position of the first occurrence of the text: the index plus one. For
// example, "\r\nSPD" found at index 40 is position 41. A missing text fails the check and gives 0,
// because npos + 1 wraps to zero.
uint16_t positionOf(const std::string& data, const std::string& text) {
  const size_t at = data.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return static_cast<uint16_t>(at + 1);
}

// The buffer counts from 1, so byte 0 is skipped and dataLength bytes are taken from position 1.
// Character i of the result is buffer position i + 1, which matches positionOf.
std::string dataOf(const GraphBuffer& g) {
  return std::string(reinterpret_cast<const char*>(g.data()) + 1, g.dataLength());
}

TEST(OpenGraph, OriginalLipsFixture) {
  const std::string file = test::readFile(test::fixturePath("orrery.lip"));
  LoadRun run;
  // Stale values from an earlier graph. The load must replace them with the default setorigin text
  // and an origin of 7375.
  run.s().doc.setoriginText = "old";
  run.s().doc.layout.originX = 5;
  run.rig.loadBytes(file);
  const GraphBuffer& g = run.g();
  EXPECT_EQ(g.kind(), GraphKind::OriginalLips);
  EXPECT_EQ(run.trace(), "text \"this is an original ORRERY file\"\ndelay 1000\ndelay 500\n");
  // The buffer holds the file plus ten spare bytes, so lastPos is the file size plus ten;
  // SpareBytesAreSpaces checks that those bytes are spaces.
  EXPECT_EQ(g.lastPos(), file.size() + 10);
  EXPECT_EQ(g.bodyStart(), positionOf(file, "\r\nSPD 3"));
  EXPECT_EQ(g.graphEnd(), file.size());
  // The end repair: "EXIT" then ",E;", the line end and printer bytes cut off.
  const std::string data = dataOf(g);
  EXPECT_EQ(data.substr(data.size() - 7), "EXIT,E;");
  // "EXIT" takes positions P to P+3 and ",E;" follows up to P+6, so the repaired data is P + 6
  // bytes long. graphEnd above keeps the length from before the repair.
  EXPECT_EQ(g.dataLength(), positionOf(file, "EXIT") + 6);
  EXPECT_EQ(run.s().doc.setoriginText, kDefaultSetoriginText);
  EXPECT_EQ(run.s().doc.layout.originX, 7375);
  EXPECT_FALSE(run.s().state.inputName.empty());
}

TEST(OpenGraph, MarksmithBodyStartsJustBeforeFont2) {
  const std::string file = test::readFile(test::fixturePath("marksmith-font2.lip"));
  LoadRun run;
  run.rig.loadBytes(file);
  EXPECT_EQ(run.g().kind(), GraphKind::MarksmithLips);
  EXPECT_EQ(run.trace(), "text \"this file has been modified by MARKSMITH\"\ndelay 1000\n");
  // The labels' "FONT 3" and "FONT 5" are passed over; the byte before "FONT 2" is the line feed.
  EXPECT_EQ(run.g().bodyStart(), positionOf(file, "FONT 2") - 1);
  EXPECT_EQ(run.g().graphEnd(), file.size());
  const std::string data = dataOf(run.g());
  EXPECT_EQ(data.substr(data.size() - 7), "EXIT,E;");
}

TEST(OpenGraph, MarksmithBodyStartsAtPage) {
  const std::string file = test::readFile(test::fixturePath("marksmith-page.lip"));
  LoadRun run;
  run.rig.loadBytes(file);
  EXPECT_EQ(run.g().kind(), GraphKind::MarksmithLips);
  EXPECT_EQ(run.g().bodyStart(), positionOf(file, "PAGE"));
}

TEST(OpenGraph, MarksmithBodyStartWithSeveralDelimitersAfterFont) {
  // Extra spaces between FONT and 2 still count as the marker. The body again starts one byte
  // before it.
  const std::string file = "(O]\r\nVDM,DTF;\r\nFONT 1;\r\nTEXT\"a\";\r\nFONT   2;\r\nMAP 1,2;\r\nEXIT;\r\n";
  LoadRun run;
  run.rig.loadBytes(file);
  EXPECT_EQ(run.g().bodyStart(), positionOf(file, "FONT   2") - 1);
}

TEST(OpenGraph, MarksmithWithoutBodyMarkerTakesAllAfterTheHeader) {
  const std::string file = "(O]\r\nVDM,DTF;\r\nFONT 1;\r\nMAP 1,2;\r\nTEXT\"a\";\r\nEXIT;\r\n";
  LoadRun run;
  run.rig.loadBytes(file);
  EXPECT_EQ(run.g().kind(), GraphKind::MarksmithLips);
  // "DTF;" fills positions P to P+3, so P + 4 is the first byte after the header's mode word. With
  // no marker, the body starts there.
  EXPECT_EQ(run.g().bodyStart(), positionOf(file, "DTF;") + 4);
}

TEST(OpenGraph, LipsWithAnotherModeWordIsReadAsOriginal) {
  const std::string file = "(O]\r\nVDM,DXX;\r\nMAP 1,2;\r\nEXIT;\r\n";
  LoadRun run;
  run.rig.loadBytes(file);
  EXPECT_EQ(run.g().kind(), GraphKind::OriginalLips);
  // Unlike the fixture, this file writes no kind text and no pauses to the console.
  EXPECT_EQ(run.trace(), "");
  EXPECT_EQ(run.g().bodyStart(), positionOf(file, "DXX;") + 4);
  EXPECT_EQ(run.g().graphEnd(), file.size());
}

// Each case loads a short LIPS file and checks the last bytes of the data after the end repair.
// graphEnd must still equal the file's length before the repair.
TEST(OpenGraph, LipsEndRepairCases) {
  struct Case {
    const char* name;
    std::string file;
    std::string dataEnd;  // the last bytes of the data after the repair
  };
  const Case cases[] = {
      {"PrinterBytesBehind", "(O] x DAM MAP 1,2;EXIT;\r\n\x0c\x1b" "c", "EXIT,E;"},
      {"TAtTheVeryEndIsNotExamined", "(O] x DAM TEXT\"A\";EXIT", "TEXT,E;"},
      {"NoTLeavesTheDataWhole", "(O] x DAM MAP 1,2;", "MAP 1,2;"},
      {"StoresReachIntoTheSpareBytes", "(O] x DAM EXIT;", "EXIT,E;"},
      {"HeaderOnly", "(O]", "(O]"},
  };
  for (const Case& c : cases) {
    LoadRun run;
    run.rig.loadBytes(c.file);
    // lastPos is zero when nothing was loaded, so a refusal stops the case before the data checks.
    ASSERT_GT(run.g().lastPos(), 0) << c.name;
    const std::string data = dataOf(run.g());
    ASSERT_GE(data.size(), c.dataEnd.size()) << c.name;
    EXPECT_EQ(data.substr(data.size() - c.dataEnd.size()), c.dataEnd) << c.name;
    EXPECT_EQ(run.g().graphEnd(), c.file.size()) << c.name << ": the length before the repair";
  }
}

// The header's values are taken into the layout: the origin X becomes 1000 and the bounding box's
// left edge 18.
TEST(OpenGraph, PlottingProgramFixture) {
  const std::string file = test::readFile(test::fixturePath("orreryps.ps"));
  LoadRun run;
  run.rig.loadBytes(file);
  const GraphBuffer& g = run.g();
  EXPECT_EQ(g.kind(), GraphKind::PostScript);
  EXPECT_EQ(run.trace(),
            "goto 1 1\ntext \"this is a PostScript file \"\nclreol\ntext \"and it's \"\n"
            "text \"an original GRAPH file\"\nnewline\ndelay 500\n");
  EXPECT_EQ(g.bodyStart(), positionOf(file, "30 setlinewidth"));
  EXPECT_EQ(g.graphStart(), g.bodyStart());
  // The data ends on the byte just before "showpage".
  EXPECT_EQ(g.dataLength(), positionOf(file, "showpage") - 1);
  EXPECT_EQ(run.s().doc.layout.originX, 1000);
  EXPECT_EQ(run.s().doc.layout.bboxLeft, 18);
}

TEST(OpenGraph, WrittenFileIsATaglinerFile) {
  const std::string file = "%!PS-Adobe-2.0\r\n%%Title:   TAGLINER graph\r\n%%Creator: GRAPH\r\nshowpage\r\n%%Trailer\r\n";
  LoadRun run;
  run.rig.loadBytes(file);
  EXPECT_EQ(run.g().kind(), GraphKind::PostScript);
  EXPECT_NE(run.trace().find("text \"a TAGLINER file\""), std::string::npos) << run.trace();
}

// With no section markers in the file, the graph start, graph end, body start and labels end all
// sit at the end of the data, so the body is empty.
TEST(OpenGraph, PostScriptWithoutSectionMarkersHasAnEmptyBody) {
  const std::string file = "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n1 2 m\r\nshowpage\r\n%%Trailer\r\n";
  LoadRun run;
  run.rig.loadBytes(file);
  const GraphBuffer& g = run.g();
  ASSERT_GT(g.lastPos(), 0);
  EXPECT_EQ(g.graphStart(), g.labelsEnd());
  EXPECT_EQ(g.graphEnd(), g.labelsEnd());
  EXPECT_EQ(g.bodyStart(), g.labelsEnd());
  EXPECT_EQ(g.labelsEnd(), g.dataLength());
}

// The first token "%!PS-Adobe" ends at position 11, so P is 12; a marker
// counts when it starts from P + 11 (23) to P + 299 (311).
std::string markerAt(size_t pos, const std::string& marker) {
  // The header "%!PS-Adobe\r\n" is 12 bytes, and pos - 13 spaces are added so the marker starts at
  // 1-based position pos. For pos 23 that is 10 spaces, which puts the marker's first byte at
  // index 22. pos must be at least 13.
  std::string file = "%!PS-Adobe\r\n";
  file.append(pos - 1 - file.size(), ' ');
  return file + marker + "\r\nshowpage\r\n%%Trailer\r\n";
}

// Positions 22 and 312 fall just outside the window, and 23 and 311 just inside. The cases also
// show that a marker inside a longer word counts, that the marker starting first decides between
// TAGLINER and GRAPH, and that lower case does not count.
TEST(OpenGraph, MarkerWindowEdges) {
  struct Case {
    std::string file;
    const char* kindText;  // null: refused
  };
  const Case cases[] = {
      {markerAt(22, "GRAPH"), nullptr},
      {markerAt(23, "GRAPH"), "an original GRAPH file"},
      {markerAt(311, "GRAPH"), "an original GRAPH file"},
      {markerAt(312, "GRAPH"), nullptr},
      {markerAt(311, "TAGLINER"), "a TAGLINER file"},
      {markerAt(40, "PARAGRAPH"), "an original GRAPH file"},
      {markerAt(40, "TAGLINER GRAPH"), "a TAGLINER file"},
      {markerAt(40, "GRAPH TAGLINER"), "an original GRAPH file"},
      {markerAt(40, "graph"), nullptr},
      {"x%!PS-Adobe\r\n%%Title: ORRERYPS GRAPH\r\nshowpage\r\n%%Trailer\r\n", "an original GRAPH file"},
      // A marker cut off by the end of the file does not count.
      {"%!PS-Adobe\r\n" + std::string(20, ' ') + "GRAP", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 60));
    LoadRun run;
    // A stale kind is set beforehand, so the PostScript kind seen afterwards can only come from
    // this load.
    run.s().doc.graph.setKind(GraphKind::OriginalLips);
    run.rig.loadBytes(c.file);
    if (c.kindText) {
      EXPECT_EQ(run.g().kind(), GraphKind::PostScript);
      EXPECT_NE(run.trace().find("text \"" + std::string(c.kindText) + "\""), std::string::npos) << run.trace();
      EXPECT_GT(run.g().lastPos(), 0);
    } else {
      // Without a mark it is taken for a figure; this one cannot be drawn.
      const std::string t = run.trace();
      // rfind with a start of 0 works as a starts-with test. The refusal's reason text between the
      // prefix and the closing quote is left unchecked.
      EXPECT_EQ(t.rfind("goto 1 1\ntext \"this is a PostScript file \"\nclreol\ntext \"but can't use it: ", 0), 0u)
          << t;
      EXPECT_TRUE(t.ends_with("\"\nnewline\ndelay 1000\n")) << t;
      EXPECT_EQ(run.g().lastPos(), 0);
      EXPECT_EQ(run.g().dataLength(), 0);
      // A refused load also clears the input name, so no graph is left behind.
      EXPECT_TRUE(run.s().state.inputName.empty());
    }
  }
}

// The inputs are an empty file, only separators, a byte in front of the PostScript header, LIPS
// headers that are broken or have a byte in front, and plain text. Each one gives the same refusal
// text and pause and loads nothing.
TEST(OpenGraph, FilesOfNeitherKindAreRefused) {
  const std::string kRefusal =
      "text \"Can't use this file: it's not a LIPS, TAGLINER, or GRAPH file\"\ndelay 1500\n";
  for (const std::string& file :
       {std::string(""), std::string(" ,;\r\n\t"), std::string("\x04%!PS-Adobe-2.0\r\n%%Title: GRAPH\r\n"),
        std::string("(O]x DAM"), std::string("(O"), std::string("\x1b(O] x DAM"), std::string("hello world\r\n")}) {
    LoadRun run;
    run.rig.loadBytes(file);
    EXPECT_EQ(run.trace(), kRefusal) << testing::PrintToString(file);
    EXPECT_EQ(run.g().lastPos(), 0);
    EXPECT_TRUE(run.s().state.inputName.empty());
  }
}

// Files past the old 65,500-byte limit load (a document written from a graph
// near it grows beyond it); 4 MiB loads, one byte more is refused.
TEST(OpenGraph, SizeLimitAtFourMebibytes) {
  // For each family, sizes just above the old 65,500 limit load with the ten spare bytes. Exactly
  // 4,194,304 bytes loads too, and one byte more is refused with a beep.
  for (gen::Family family : {gen::Family::Lips, gen::Family::MarksmithLips, gen::Family::PostScript}) {
    for (size_t size : {size_t{65501}, size_t{70000}}) {
      LoadRun run;
      run.rig.loadBytes(gen::makeGraph(family, size, 3));
      EXPECT_EQ(run.g().lastPos(), size + 10);
    }
    const std::string graph = gen::makeGraph(family, 4194304, 3);
    // The generator must hit the size exactly, or the edge below would not be tested.
    ASSERT_EQ(graph.size(), 4194304u);
    LoadRun run;
    run.rig.loadBytes(graph);
    EXPECT_EQ(run.g().lastPos(), 4194314u);
    EXPECT_FALSE(run.s().state.inputName.empty());

    LoadRun big;
    big.rig.loadBytes(graph + " ");
    EXPECT_EQ(big.trace(), "beep\ntext \"this file is too big - must be at most 4,194,304 bytes\"\ndelay 1500\n");
    EXPECT_EQ(big.g().lastPos(), 0);
    EXPECT_TRUE(big.s().state.inputName.empty());
  }
}

TEST(OpenGraph, NameFromThePromptAfterTheFirstCycle) {
  const std::string dir = test::tempDir();
  const std::string path = dir + "/g.lip";
  test::writeFile(path, "(O] x DAM EXIT;");
  LoadRun run("\"" + path + "\" Enter");
  // Once the first pass is over, openGraph asks at the prompt and ignores the command-line name.
  // The trace starts with the cleared screen and the prompt.
  run.s().state.firstPass = false;
  run.s().state.haveCommandLineName = true;
  run.s().state.commandLineName = "/nonexistent/ignored";
  openGraph(run.s());
  EXPECT_EQ(run.s().state.inputName, path);
  EXPECT_EQ(run.g().kind(), GraphKind::OriginalLips);
  const std::string t = run.trace();
  EXPECT_EQ(t.rfind("clear\ntext \"input filename? \"\n", 0), 0u) << t;
}

// An empty name at the prompt loads nothing. The kind left from the earlier graph stays as it was.
TEST(OpenGraph, EmptyNameLoadsNothingAndKeepsTheKind) {
  LoadRun run("Enter");
  run.s().state.firstPass = false;
  run.s().doc.graph.setKind(GraphKind::PostScript);
  openGraph(run.s());
  EXPECT_TRUE(run.s().state.inputName.empty());
  EXPECT_EQ(run.g().kind(), GraphKind::PostScript);
  EXPECT_EQ(run.g().lastPos(), 0);
  EXPECT_EQ(run.g().dataLength(), 0);
}

// The command-line name cannot be opened. After the message, the user is asked for a new name, and
// Enter means none. The buffer is then reset to no kind, with the body starting at 1.
TEST(OpenGraph, CannotOpenThenNone) {
  LoadRun run("Enter");
  run.s().state.haveCommandLineName = true;
  run.s().state.commandLineName = "/nonexistent/graph.lip";
  openGraph(run.s());
  EXPECT_EQ(run.g().kind(), GraphKind::None);
  EXPECT_EQ(run.g().bodyStart(), 1);
  EXPECT_TRUE(run.s().state.inputName.empty());
  EXPECT_EQ(run.g().lastPos(), 0);
  const std::string t = run.trace();
  EXPECT_EQ(t.rfind("clear\ntext \"can't open /nonexistent/graph.lip: no such file\"\ndelay 1000\ngoto 1 1\n"
                    "text \"key new name (CR = none): \"\nclreol\n",
                    0),
            0u)
      << t;
}

TEST(OpenGraph, CannotOpenThenAnotherName) {
  const std::string dir = test::tempDir();
  const std::string path = dir + "/g.lip";
  test::writeFile(path, "(O] x DAM EXIT;");
  // A directory, then a missing file, then the graph.
  LoadRun run("\"/nonexistent\" Enter \"" + path + "\" Enter");
  run.s().state.haveCommandLineName = true;
  run.s().state.commandLineName = dir;
  openGraph(run.s());
  EXPECT_EQ(run.g().kind(), GraphKind::OriginalLips);
  EXPECT_EQ(run.s().state.inputName, path);
  const std::string t = run.trace();
  EXPECT_NE(t.find("text \"can't open " + dir + ": is a folder\""), std::string::npos);
  EXPECT_NE(t.find("text \"can't open /nonexistent: no such file\""), std::string::npos);
}

TEST(OpenGraph, CannotOpenSaysWhy) {
  const std::string dir = test::tempDir();
  test::writeFile(dir + "/locked.lip", "(O] x DAM EXIT;");
  ::chmod((dir + "/locked.lip").c_str(), 0);
  struct Case {
    std::string name, reason;
  };
  std::vector<Case> cases = {{dir + "/missing.lip", "no such file"},
                             {dir, "is a folder"},
                             {"/dev/null", "not a regular file"}};
  // Root reads a file of mode 0 all the same.
  if (::geteuid() != 0) cases.push_back({dir + "/locked.lip", "permission denied"});
  // Each name that cannot be opened gets its own reason in the message, and afterwards no graph is
  // loaded.
  for (const Case& c : cases) {
    LoadRun run("Enter");
    run.s().state.haveCommandLineName = true;
    run.s().state.commandLineName = c.name;
    openGraph(run.s());
    EXPECT_NE(run.trace().find("text \"can't open " + c.name + ": " + c.reason + "\""), std::string::npos)
        << run.trace();
    EXPECT_EQ(run.g().kind(), GraphKind::None) << c.name;
  }
}

TEST(OpenGraph, ReadErrorAfterOpeningIsReportedAndTheProgramGoesOn) {
  struct stat st {};
  if (::stat("/proc/self/mem", &st) != 0) GTEST_SKIP() << "no /proc";
  // The file opens, but reading it fails.
  LoadRun run("Enter");
  run.s().state.haveCommandLineName = true;
  // This file opens, but reading it fails. The failure gets its own reason, and the open still
  // ends with no graph.
  run.s().state.commandLineName = "/proc/self/mem";
  openGraph(run.s());
  EXPECT_NE(run.trace().find("text \"can't open /proc/self/mem: could not be read\""), std::string::npos)
      << run.trace();
  EXPECT_EQ(run.g().kind(), GraphKind::None);
  EXPECT_EQ(run.g().lastPos(), 0);
}

TEST(OpenGraph, CommandLineNameIsTakenWhole) {
  const std::string dir = test::tempDir();
  // The name is padded to 100 characters in all. The message must show it whole.
  const std::string longName = dir + "/" + std::string(100 - dir.size(), 'n');
  LoadRun run("Enter");
  run.s().state.haveCommandLineName = true;
  run.s().state.commandLineName = longName;
  openGraph(run.s());
  EXPECT_NE(run.trace().find("text \"can't open " + longName + ": no such file\""), std::string::npos) << run.trace();
}

TEST(OpenGraph, SpareBytesAreSpaces) {
  LoadRun run;
  run.rig.loadBytes("(O] x DAM MAP 1,2;");
  const GraphBuffer& g = run.g();
  // The ten positions from lastPos - 9 to lastPos are all spaces after the loaded data.
  for (long p = g.lastPos() - 9; p <= g.lastPos(); ++p) EXPECT_EQ(g.at(p), ' ') << p;
}

// A cycle's open (load, reset, the labels announced) leaves in the session
// the document the reader gives for the same bytes and name.
TEST(OpenGraph, TheSessionHoldsTheDocumentRead) {
  // For each fixture, the open sequence of load, reset and announce must give the same document
  // that readDocument builds from the same bytes and name, with no label selected.
  for (const char* name : {"orrery.lip", "marksmith-font2.lip", "orreryps.ps", "readback_sizes.ps",
                           "tagliner_written.ps"}) {
    SCOPED_TRACE(name);
    const std::string bytes = test::readFile(test::fixturePath(name));
    LoadRun run;
    run.rig.loadBytes(bytes, name);
    perGraphReset(run.s());
    announceLabels(run.s());
    Document read;
    ASSERT_TRUE(readDocument(bytes, run.s().state.inputName, run.s().doc.frame, read).ok);
    EXPECT_TRUE(sameDocument(run.s().doc, read));
    EXPECT_EQ(run.s().editor.selectedLabel, nullptr);
  }
}

// What the user did with the graph before (new-label size and style, a
// layout changed and turned, VG on) does not reach the next file's
// document: an origin procedure that cannot be parsed gives the standard
// landscape layout, not the previous graph's.
TEST(OpenGraph, NothingOfThePreviousGraphReachesTheNextDocument) {
  const std::string file =
      "%!PS-Adobe-2.0\r\n%%Title:   TAGLINER graph\r\n%%BoundingBox: 18 36 594 756\r\nsave\r\n"
      "/setorigin { 0 0 m } def\r\n%FontDefinitions\r\n/font0 /Helvetica-Bold findfont 181 scalefont def\r\n"
      "%EndFonts\r\n%%EndProlog\r\nsetorigin\r\n%StartGraph\r\n100 200 m\r\n%EndGraph\r\n%StartLabels\r\n"
      "font0 sf\r\n2000 3000 m\r\n(kept) show\r\n%EndLabels\r\nshowpage grestore \r\nrestore\r\n%%Trailer\r\n\x04";
  LoadRun run;
  Session& s = run.s();
  // Choices left over from the previous graph. Only the new-label settings may outlive the load.
  s.editor.newLabelPointSize = 12;
  s.editor.newLabelFontStyle = 0;
  s.doc.layout.rotated = false;
  s.doc.layout.layoutChanged = true;
  s.doc.vgFormat = true;
  run.rig.loadBytes(file, "next.ps");
  perGraphReset(s);
  announceLabels(s);
  ASSERT_NE(s.doc.labels.head, nullptr);
  EXPECT_EQ(s.doc.labels.head->text, "kept");
  // The point size 13 comes from the file's own font definition, not from the editor's new-label
  // size of 12.
  EXPECT_EQ(s.doc.labels.head->pointSize, 13);
  // The setorigin procedure here cannot be parsed, so the standard landscape layout is used:
  // origin X 7375 and rotated.
  EXPECT_EQ(s.doc.layout.originX, 7375);
  EXPECT_TRUE(s.doc.layout.rotated);
  EXPECT_FALSE(s.doc.layout.layoutChanged);
  EXPECT_FALSE(s.doc.vgFormat);
  Document fresh;
  // The document read fresh from the same bytes must equal the session's document, which shows
  // nothing else from before leaked in.
  readDocument(file, s.state.inputName, s.doc.frame, fresh);
  EXPECT_TRUE(sameDocument(s.doc, fresh));
  // The user's choices stay with the editor for the labels added next.
  EXPECT_EQ(s.editor.newLabelFontStyle, 0);
}

// Names keep their whole length: a long name from the command line or typed
// at the prompt opens that file, not one named by its first 80 characters; a
// name longer than the system's path limit is refused with a message and
// the user may name another.
TEST(OpenGraph, NamesAreNeverCut) {
  const std::string dir = test::tempDir();
  const std::string longName = dir + "/" + std::string(120, 'g') + ".lip";
  test::writeFile(longName, "(O] x DAM EXIT;");
  // A decoy made of the first 80 characters of the long name, holding something that is not a
  // graph. Loading it would give a different kind, so OriginalLips proves the whole name was used.
  test::writeFile(longName.substr(0, 80), "not a graph");
  for (const bool typed : {false, true}) {
    LoadRun run(typed ? "\"" + longName + "\" Enter" : "");
    // typed false takes the name from the command line on the first pass. typed true reaches the
    // prompt instead, because the first pass is over and there is no command-line name.
    run.s().state.firstPass = !typed;
    run.s().state.haveCommandLineName = !typed;
    run.s().state.commandLineName = longName;
    openGraph(run.s());
    EXPECT_EQ(run.s().state.inputName, longName) << typed;
    EXPECT_EQ(run.g().kind(), GraphKind::OriginalLips) << typed;
  }
  // The name is longer than kMaxPathName. It is refused with the length message, and the long name
  // given next is then opened, either at the prompt after the command line or as the second typed
  // name.
  const std::string tooLong = dir + "/" + std::string(kMaxPathName, 'x');
  for (const bool typed : {false, true}) {
    LoadRun run((typed ? "\"" + tooLong + "\" Enter " : std::string()) + "\"" + longName + "\" Enter");
    run.s().state.firstPass = !typed;
    run.s().state.haveCommandLineName = !typed;
    run.s().state.commandLineName = tooLong;
    openGraph(run.s());
    EXPECT_NE(run.trace().find("text \"name too long - at most 4095 characters\"\ndelay 1000\n"), std::string::npos)
        << typed;
    EXPECT_EQ(run.s().state.inputName, longName) << typed;
    EXPECT_EQ(run.g().kind(), GraphKind::OriginalLips) << typed;
  }
}

}  // namespace
}  // namespace tl
