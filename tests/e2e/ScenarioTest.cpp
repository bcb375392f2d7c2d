// A user's session end to end, through key scripts on the headless program:
// open a LIPS graph, label it (add, edit, held-key moves, restyle, rotate,
// delete, undelete), lay it out, switch the VG format, autosize, save, reopen,
// change, save over the same name after the replace question, and quit.
// Checked against the output documents, the trace and the screenshots, and
// every document is rendered by Ghostscript.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "TestSupport.h"

namespace tl::test {
namespace {

constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kWhite = 0xFFFFFF;

// The editing of the first graph, up to the save as first.ps.
const char* const kFirstSession =
    "F1 \"ORBIT\" Enter\n"
    "F2 F2 \"24\" Enter\n"                            // 24 points, also for the next label
    "F1 \"PERIOD\" Enter\n"
    "F4 Backspace Backspace Backspace \"IOD\" Enter\n"  // edit: the same text typed again
    "Right gap 0 Right Right Right Right gap 200\n"     // a held key: five steps
    "PgDn\n"
    "F2 F1 \"1\" Enter F2 F3 o\n"                       // Times-Bold, opaque
    "F1 \"GONE\" Enter F3 F9 F3\n"                      // delete, undelete, delete
    "F6 F5\n"                                           // turn PERIOD upright
    "F8 Home Esc\n"                                     // layout: centred
    "F6 F10\n"                                          // VG format on
    "F7 F1 F3 Esc\n"                                    // autosize
    "F7 F7 F5 shot before.png\n"  // frame off, picture repainted for the shot
    "F10 Enter \"first.ps\" Enter\n";

// The second graph: the saved file reopened, PERIOD moved two pixels left,
// saved over the same name.
const char* const kSecondSession =
    "\"first.ps\" Enter\n"
    "Home shot reopened.png Left Left\n"
    "F10 Enter Enter y\n"
    "Enter F10 q\n";  // no third graph: quit

// The label section of a document, CR LF lines joined with "|".
std::string labelSection(const std::string& doc) {
  size_t a = doc.find("%StartLabels\r\n");
  size_t b = doc.find("%EndLabels\r\n");
  if (a == std::string::npos || b == std::string::npos || b < a) return "<none>";
  std::string s = doc.substr(a, b + 12 - a);
  std::string r;
  for (char c : s)
    if (c != '\r') r += c == '\n' ? '|' : c;
  return r;
}

// True when every line of `wanted` occurs in the trace, in this order.
::testing::AssertionResult traceHasInOrder(const std::string& trace, const std::vector<std::string>& wanted) {
  size_t pos = 0;
  for (const std::string& w : wanted) {
    size_t at = trace.find(w + "\n", pos);
    while (at != std::string::npos && at != 0 && trace[at - 1] != '\n') at = trace.find(w + "\n", at + 1);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "missing, or out of order: " << w;
    pos = at + w.size() + 1;
  }
  return ::testing::AssertionSuccess();
}

void expectRendersCleanly(const std::string& psFile) {
  Raster r;
  std::string log;
  EXPECT_TRUE(renderPage(psFile, 72, r, log)) << psFile << ": " << log;
}

std::vector<std::pair<int, int>> pixelsOf(const Picture& p, uint32_t rgb, int maxY = 430) {
  std::vector<std::pair<int, int>> r;
  for (int y = 0; y < maxY; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y) == rgb) r.emplace_back(x, y);
  return r;
}

TEST(Scenario, FirstSaveHoldsEveryEditOfTheSession) {
  std::string dir = tempDir();
  writeFile(dir + "/orrery.lip", readFile(fixturePath("orrery.lip")));
  ProgramRun run = runHeadless(dir, kFirstSession, "orrery.lip");
  EXPECT_EQ(run.exitCode, 3);  // the next graph's prompt waits for a key
  EXPECT_EQ(run.errors, "key script ended\n");
  std::string doc = readFile(dir + "/first.ps");
  ASSERT_FALSE(doc.empty());

  // Layout centred on the landscape sheet; the VG bar under the top edge.
  EXPECT_NE(doc.find("%%BoundingBox: 81  90  531  702\r\n"), std::string::npos);
  EXPECT_NE(doc.find("/bary 5625 def\r\n"), std::string::npos);
  EXPECT_NE(doc.find("/setorigin {  7.375 inch  1.250 inch translate\r\n"), std::string::npos);
  // One font per style and size in use; the logo font is downloaded.
  EXPECT_NE(doc.find("/font1 /OrvelLogo findfont 278 scalefont def\r\n"
                     "/font2 /Times-Bold findfont 333 scalefont def\r\n"
                     "/font3 /Helvetica-Bold findfont 333 scalefont def\r\n"),
            std::string::npos);
  EXPECT_NE(doc.find("%%BeginFont: OrvelLogo"), std::string::npos);
  // The graph's own texts survive translation, parentheses escaped.
  EXPECT_NE(doc.find("(Time \\(s\\)) show\r\n"), std::string::npos);
  // GONE stays deleted; PERIOD moved 5 pixels right and 10 down, upright
  // and opaque; the logo label of the VG format.
  EXPECT_EQ(labelSection(doc),
            "%StartLabels|dobar|"
            "font1 sf|3803 -370 m|(ORVEL) s|"
            "font2 sf|643 3987 m|(PERIOD) rs|"
            "font3 sf|563 4487 m|(ORBIT) show|"
            "%EndLabels|");
  // The input file is untouched: the save went to a new name without a question.
  EXPECT_EQ(readFile(dir + "/orrery.lip"), readFile(fixturePath("orrery.lip")));
  EXPECT_TRUE(traceHasInOrder(run.trace, {"text \"this is an original ORRERY file\"",
                                          "text \"auto-sizing copyblock...\"",
                                          // Descenders and the upright label's
                                          // letters, left of its point, inside.
                                          "text \"copyblock size is 4.23 X  5.69 inches\"",
                                          "text \"output filename? \"",
                                          "text \"writing output file first.ps\"",
                                          "text \"input filename? \"",
                                          "exit 3"}));
  EXPECT_EQ(run.trace.find("exists - replace it"), std::string::npos);
  expectRendersCleanly(dir + "/first.ps");

  // The shot before the save: the selected label (PERIOD) in yellow, the
  // VG bar in white across the graph area at the bar's height.
  Picture before;
  ASSERT_TRUE(readPng(dir + "/before.png", before));
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 480);
  Box period = colourBox(before, kYellow);
  ASSERT_FALSE(period.empty());
  EXPECT_GT(period.bottom - period.top, period.right - period.left);  // upright
  int barRow = 7 + static_cast<int>((6370 - 5625) * 463.0 / 8000.0 + 0.5);
  int whiteOnBar = 0;
  for (int x = 0; x < 640; ++x) whiteOnBar += before.at(x, barRow) == kWhite;
  EXPECT_GT(whiteOnBar, 500) << "row " << barRow;
}

TEST(Scenario, ReopenChangeReplaceAndQuitInOneRun) {
  std::string dir = tempDir();
  writeFile(dir + "/orrery.lip", readFile(fixturePath("orrery.lip")));
  ProgramRun run = runHeadless(dir, std::string(kFirstSession) + kSecondSession, "orrery.lip");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(traceHasInOrder(run.trace, {"text \"writing output file first.ps\"",
                                          "text \"input filename? \"",
                                          "text \"this is a PostScript file \"",
                                          "text \"a TAGLINER file\"",
                                          "text \"looking for existing labels\"",
                                          "key Home",
                                          "key Left",
                                          "text \"output filename? \"",
                                          "text \"first.ps\"",  // the default name
                                          "text \"first.ps exists - replace it (y/n)? \"",
                                          "text \"y\"",
                                          "text \"writing output file first.ps\"",
                                          "text \"input filename? \"",
                                          "text \"X quit (autosave)   Q quit   <CR> save, new file   ESC return to "
                                          "main menu\"",
                                          "key \"q\"",
                                          "exit 0"}));
  // Quitting with nothing changed asks nothing.
  EXPECT_EQ(run.trace.find("Graph has been changed"), std::string::npos);

  std::string doc = readFile(dir + "/first.ps");
  // The labels came back with font, size, direction and background; PERIOD
  // is 2 pixels (30 mils) further left; the list order is kept.
  EXPECT_EQ(labelSection(doc),
            "%StartLabels|dobar|"
            "font1 sf|3803 -370 m|(ORVEL) s|"
            "font2 sf|613 3987 m|(PERIOD) rs|"
            "font3 sf|563 4487 m|(ORBIT) show|"
            "%EndLabels|");
  EXPECT_NE(doc.find("%%BoundingBox: 81  90  531  702\r\n"), std::string::npos);
  EXPECT_NE(doc.find("/setorigin {  7.375 inch  1.250 inch translate\r\n"), std::string::npos);
  EXPECT_NE(doc.find("(Time \\(s\\)) show\r\n"), std::string::npos);
  expectRendersCleanly(dir + "/first.ps");

  // Reopened, the selected PERIOD is drawn exactly where it was before the save.
  Picture before, reopened;
  ASSERT_TRUE(readPng(dir + "/before.png", before));
  ASSERT_TRUE(readPng(dir + "/reopened.png", reopened));
  auto was = pixelsOf(before, kYellow);
  auto now = pixelsOf(reopened, kYellow);
  EXPECT_FALSE(was.empty());
  EXPECT_EQ(was, now);
}

TEST(Scenario, AutosaveReplacesTheInputAndTheNextRunReadsItsLabelsBack) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.lip", readFile(fixturePath("orrery.lip")));
  ProgramRun run = runHeadless(dir, "F1 \"Flux peak\" Enter F10 x\n", "graph.lip");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::string doc = readFile(dir + "/graph.lip");
  ASSERT_EQ(doc.rfind("%!PS-Adobe-2.0\r\n", 0), 0u) << "the LIPS file is replaced by the PostScript output";
  EXPECT_EQ(labelSection(doc), "%StartLabels|font1 sf|563 4487 m|(Flux peak) show|%EndLabels|");
  EXPECT_EQ(run.trace.find("output filename?"), std::string::npos);  // no question
  expectRendersCleanly(dir + "/graph.lip");

  // Opened again: the label is selected (yellow); quitting unchanged writes nothing.
  ProgramRun again = runHeadless(dir, "shot open.png F10 q\n", "graph.lip");
  EXPECT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_EQ(readFile(dir + "/graph.lip"), doc);
  Picture open;
  ASSERT_TRUE(readPng(dir + "/open.png", open));
  Box label = colourBox(open, kYellow);
  ASSERT_FALSE(label.empty());
  EXPECT_NEAR(label.left, 100, 2);
}

TEST(Scenario, QuitWithoutSavingLeavesEveryFileAsItWas) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  ProgramRun run = runHeadless(dir, "F1 \"draft\" Enter F10 q n\n", "graph.ps");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(traceHasInOrder(run.trace, {"key \"q\"", "beep", "text \"Graph has been changed. \"",
                                          "text \"Save it before quitting (y/n)? [y]\"", "key \"n\"", "exit 0"}));
  EXPECT_EQ(readFile(dir + "/graph.ps"), readFile(fixturePath("orreryps.ps")));
  EXPECT_EQ(run.trace.find("writing output file"), std::string::npos);
}

TEST(Scenario, EscapeAtTheFilePromptKeepsEditingTheSameGraph) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  ProgramRun run = runHeadless(dir,
                               "F1 \"kept\" Enter F10 Enter Esc\n"
                               "F1 \"second\" Enter F10 Enter \"out.ps\" Enter\n",
                               "graph.ps");
  EXPECT_EQ(run.exitCode, 3);
  std::string doc = readFile(dir + "/out.ps");
  EXPECT_EQ(labelSection(doc),
            "%StartLabels|font1 sf|563 4210 m|(second) show|font1 sf|563 4487 m|(kept) show|%EndLabels|");
  EXPECT_EQ(readFile(dir + "/graph.ps"), readFile(fixturePath("orreryps.ps")));
  expectRendersCleanly(dir + "/out.ps");
}

// On every usable display the labels placed, turned and laid out on a
// portrait VG page come back from the saved file and are written again at
// the same places.
class EveryAdapter : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryAdapter, SavedLabelsKeepTheirPlacesThroughAReopen) {
  std::string dir = tempDir();
  writeFile(dir + "/orrery.lip", readFile(fixturePath("orrery.lip")));
  ProgramRun run = runHeadless(dir,
                               "F1 \"ORBIT\" Enter F2 F2 \"24\" Enter\n"
                               "F1 \"PERIOD\" Enter gap 0 Right Right Right PgDn gap 200 F6 F5\n"
                               "F8 F8 Home Esc F6 F10 F7 F1 F3 Esc\n"
                               "F10 Enter \"first.ps\" Enter\n"
                               "\"first.ps\" Enter F10 Enter \"again.ps\" Enter\n",
                               std::string("--adapter ") + GetParam() + " orrery.lip");
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  std::string first = readFile(dir + "/first.ps"), again = readFile(dir + "/again.ps");
  std::vector<std::string> a = labelGroups(first), b = labelGroups(again);
  EXPECT_EQ(a.size(), 3u);
  // The font slot numbers follow the order; compare the places and texts.
  auto placesAndTexts = [](std::vector<std::string> groups) {
    for (std::string& g : groups) g = g.substr(g.find('\n') + 1);
    std::sort(groups.begin(), groups.end());
    return groups;
  };
  EXPECT_EQ(placesAndTexts(a), placesAndTexts(b));
  PagePlacement pl;
  ASSERT_TRUE(readPlacement(again, pl));
  EXPECT_FALSE(pl.rotated);
  expectRendersCleanly(dir + "/first.ps");
  expectRendersCleanly(dir + "/again.ps");
}

INSTANTIATE_TEST_SUITE_P(Adapters, EveryAdapter,
                         ::testing::Values("cga", "mcga", "ega", "ega64", "egamono", "herc", "att400", "vga"));

TEST(Scenario, AfterASaveTheNextPromptSaysWhatWasWritten) {
  const std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  const ProgramRun run = runHeadless(dir, "F1 \"x\" Enter F10 Enter \"out.ps\" Enter\n", "graph.ps");
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  const std::string saved = "text \"saved out.ps (" + std::to_string(readFile(dir + "/out.ps").size()) + " bytes)\"";
  const size_t at = run.trace.find(saved);
  ASSERT_NE(at, std::string::npos) << run.trace;
  // One line above the prompt for the next graph.
  EXPECT_NE(run.trace.find("goto 1 2\ntext \"input filename? \"", at), std::string::npos) << run.trace;
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// A label naming a section marker, saved, reopened and saved again twice:
// every label comes back, and the files do not change from save to save.
TEST(Scenario, MarkerWordsInALabelSurviveReopenAndSave) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  ProgramRun run = runHeadless(dir,
                               "F1 \"first\" Enter F1 \"see %EndLabels here\" Enter F1 \"do dobar now\" Enter "
                               "F1 \"third\" Enter F10 Enter \"a1.ps\" Enter\n"
                               "\"a1.ps\" Enter F10 Enter \"a2.ps\" Enter\n"
                               "\"a2.ps\" Enter F10 Enter \"a3.ps\" Enter\n"
                               "Enter F10 q\n",
                               "graph.ps");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::string a1 = readFile(dir + "/a1.ps");
  EXPECT_EQ(labelSection(a1),
            "%StartLabels|"
            "font1 sf|563 3657 m|(third) show|"
            "font1 sf|563 3933 m|(do dobar now) show|"
            "font1 sf|563 4210 m|(see %EndLabels here) show|"
            "font1 sf|563 4487 m|(first) show|"
            "%EndLabels|");
  EXPECT_EQ(a1.find("%EndGraph\r\n%EndGraph"), std::string::npos);
  EXPECT_EQ(readFile(dir + "/a2.ps"), a1);
  EXPECT_EQ(readFile(dir + "/a3.ps"), a1);
  expectRendersCleanly(dir + "/a1.ps");
}

}  // namespace
}  // namespace tl::test
