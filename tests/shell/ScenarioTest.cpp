// Whole runs of the program driven by key scripts: start, load, edit, save
// or quit, next graph.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GraphGen.h"
#include "TestSupport.h"
#include "labels/WorkingCopy.h"
#include "platform/ProgramExit.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

const std::string kBanner = "text \"Tagliner version 6.14\"";
const std::string kLegend1 = "text \"F1 Add    F2 Attrib    F3 Delete    F4 Edit    F5 Repaint    F6 Extras \"";




// Each run works in a folder of its own, so a name typed at a prompt never
// lands in the build or source tree.
class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char* old = getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    oldDir_ = old;
    free(old);
    ASSERT_EQ(chdir(test::tempDir().c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(oldDir_.c_str()), 0); }

 private:
  std::string oldDir_;
};

// The exit code of a whole run; 3 when the script ran out of keys.
int run(Rig& rig) {
  try {
    return runProgram(rig.s());
  } catch (const ProgramExit& e) {
    return e.code;
  }
}

std::string writeGraph(const std::string& name) {
  const std::string path = test::tempDir() + "/" + name;
  test::writeFile(path, gen::makeGraph(gen::Family::Lips, 3000));
  return path;
}

void nameOnCommandLine(Rig& rig, const std::string& path) {
  rig.s().state.haveCommandLineName = true;
  rig.s().state.commandLineName = path;
}

int graphAreaLitPixels(Rig& rig) {
  const int bottom = rig.s().state.graphBottom - 1;
  return (bottom + 1) * rig.fb.width - test::countColour(rig.fb, 0, 0, 0, rig.fb.width - 1, bottom);
}

TEST_F(Scenario, FileOnTheCommandLineThenF10QQuitsAtOnce) {
  const std::string path = writeGraph("plot.lips");
  Rig rig("F10 q");
  nameOnCommandLine(rig, path);
  EXPECT_EQ(run(rig), 0);
  EXPECT_EQ(rig.s().state.inputName, path);
  EXPECT_TRUE(rig.s().state.quitProgram);
  EXPECT_EQ(rig.s().doc.labels.head, nullptr);
  // The banner is on line 1; the graph was loaded without a prompt.
  EXPECT_TRUE(traceHasInOrder(rig, {"goto 1 1", kBanner, "goto 1 2", kLegend1, "key F10", "key \"q\""}))
      << rig.traceText();
  // After a quit the graph stays on the screen.
  EXPECT_GT(graphAreaLitPixels(rig), 0);
}

TEST_F(Scenario, NoFileGivesAnEmptyPageWithTheDefaultLayout) {
  Rig rig("Enter F10 q");
  EXPECT_EQ(run(rig), 0);
  EXPECT_TRUE(rig.s().state.inputName.empty());
  EXPECT_EQ(rig.s().state.barY, 5100);
  EXPECT_EQ(rig.s().doc.layout.originX, 7375);
  EXPECT_EQ(graphAreaLitPixels(rig), 0);
  EXPECT_TRUE(traceHasInOrder(rig, {kBanner, "goto 1 2", "key Enter", kLegend1})) << rig.traceText();
}

TEST_F(Scenario, SaveEndsTheGraphAndTheNextStartsFreshWithoutTheBanner) {
  const std::string path = writeGraph("first.lips");
  // Add a label, save over the input file (Enter takes the default, "y"
  // replaces it), then no file for the second graph, and quit.
  Rig rig("F1 \"Hello\" Enter  F10 Enter Enter y  Enter  F10 q");
  nameOnCommandLine(rig, path);
  EXPECT_EQ(run(rig), 0);
  EXPECT_EQ(countLine(rig, kBanner), 1);
  const std::string written = test::readFile(path);
  EXPECT_EQ(written.rfind("%!PS-Adobe", 0), 0u);
  EXPECT_NE(written.find("Hello"), std::string::npos);
  // The second graph: no file, no labels, zoom 1, and a cleared graph area.
  EXPECT_TRUE(rig.s().state.inputName.empty());
  EXPECT_EQ(labelCount(rig.s().doc.labels), 0);
  EXPECT_EQ(rig.s().map.zoom, 1);
  EXPECT_EQ(graphAreaLitPixels(rig), 0);
}

TEST_F(Scenario, ASecondGraphStartsAtZoomOneWithTheViewpointCentred) {
  const std::string path = writeGraph("zoomed.lips");
  const char* zoomIn = "F6 F1 Enter Esc ";
  Rig zoomed(zoomIn);
  nameOnCommandLine(zoomed, path);
  EXPECT_EQ(run(zoomed), 3);
  ASSERT_EQ(zoomed.s().map.zoom, 2);

  Rig fresh;
  fresh.startDisplay();
  Rig rig(std::string(zoomIn) + "F1 \"Z\" Enter F10 Enter Enter y  Enter");
  nameOnCommandLine(rig, path);
  EXPECT_EQ(run(rig), 3);
  EXPECT_EQ(rig.s().map.zoom, 1);
  EXPECT_EQ(rig.s().map.viewX, fresh.s().map.viewX);
  EXPECT_EQ(rig.s().map.viewY, fresh.s().map.viewY);
  EXPECT_EQ(rig.s().map.centreX, fresh.s().map.centreX);
  EXPECT_EQ(rig.s().map.centreY, fresh.s().map.centreY);
  EXPECT_EQ(labelCount(rig.s().doc.labels), 0);
}

TEST_F(Scenario, ReopeningASavedFileBringsItsLabelBack) {
  const std::string path = writeGraph("again.lips");
  // The script ends while the reopened graph is being edited, so its list is still there.
  Rig rig("F1 \"Again\" Enter  F10 Enter Enter y  \"" + path + "\" Enter");
  nameOnCommandLine(rig, path);
  EXPECT_EQ(run(rig), 3);
  EXPECT_EQ(rig.s().state.inputName, path);
  ASSERT_EQ(labelCount(rig.s().doc.labels), 1);
  EXPECT_EQ(rig.s().doc.labels.head->text, "Again");
  EXPECT_EQ(rig.s().editor.selectedLabel, rig.s().doc.labels.head);
  EXPECT_EQ(rig.s().editor.newLabelPointSize, 20);
}

std::vector<std::string> listTexts(const LabelList& list) {
  std::vector<std::string> texts;
  for (const Label* l = list.head; l; l = l->next) texts.push_back(l->text);
  return texts;
}

TEST_F(Scenario, LabelsRunNewestFirstAndASaveAndReopenKeepsThem) {
  const std::string path = writeGraph("order.lips");
  Rig first("F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter");
  nameOnCommandLine(first, path);
  EXPECT_EQ(run(first), 3);
  EXPECT_EQ(listTexts(first.s().doc.labels), (std::vector<std::string>{"L3", "L2", "L1"}));

  Rig second("F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter  F10 Enter Enter y  \"" + path + "\" Enter");
  nameOnCommandLine(second, path);
  EXPECT_EQ(run(second), 3);
  EXPECT_EQ(listTexts(second.s().doc.labels), (std::vector<std::string>{"L3", "L2", "L1"}));
}

TEST_F(Scenario, QuitWithUnsavedChangesAndNoKeepsTheInputFile) {
  const std::string path = writeGraph("keep.lips");
  const std::string before = test::readFile(path);
  Rig rig("F1 \"Lost\" Enter F10 q n");
  nameOnCommandLine(rig, path);
  EXPECT_EQ(run(rig), 0);
  EXPECT_EQ(test::readFile(path), before);
  EXPECT_EQ(countLine(rig, "beep"), 1);
}

TEST_F(Scenario, ScriptEndingWhileEditingEndsWithCodeThree) {
  Rig rig("Enter");
  EXPECT_EQ(run(rig), 3);
}

}  // namespace
}  // namespace tl
