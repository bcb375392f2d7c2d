// The command loop: the legend, when it is written again after each key,
// Edit (F4) and the paths of the save/quit dialog, all driven by key scripts.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "GraphGen.h"
#include "TestSupport.h"
#include "labels/WorkingCopy.h"
#include "shell/CommandLoop.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

// These are the console trace lines for the two legend rows, the save/quit dialog legend and the
// questions asked before quitting with unsaved changes. They are matched exactly, so trailing
// spaces count.
const std::string kLegend1 = "text \"F1 Add    F2 Attrib    F3 Delete    F4 Edit    F5 Repaint    F6 Extras \"";
const std::string kLegend2 = "text \"F7 Copyblock   F8 Layout  F9 Undelete   F10 save/quit   Home, End select +,-\"";
const std::string kDialog = "text \"X quit (autosave)   Q quit   <CR> save, new file   ESC return to main menu\"";
const std::string kChanged = "text \"Graph has been changed. \"";
const std::string kSaveIt = "text \"Save it before quitting (y/n)? [y]\"";
const std::string kFilePrompt = "text \"output filename? \"";




// A graph's editing as a cycle starts it: display, screen map, the reset.
void startEditing(Rig& rig) {
  rig.startDisplay();
  perGraphReset(rig.s());
}

// Returned means the loop ended by itself. ScriptEnded means it ran out of keys while waiting for
// another.
enum class LoopEnd { Returned, ScriptEnded };

// runCommandLoop reports -1 when the loop returned and 3 when the key script ran out. Any other
// code fails the check but is still reported as ScriptEnded.
LoopEnd runLoop(Rig& rig) {
  const int code = test::runCommandLoop(rig.s());
  if (code == -1) return LoopEnd::Returned;
  EXPECT_EQ(code, 3);
  return LoopEnd::ScriptEnded;
}

// Places a label at (200, 200), selects it and sets the scratch copy equal to it, as if the user
// had just picked it. The direct copy comes after reloadScratch, so it is what the editor ends up
// holding.
Label* addStoredLabel(Session& s, const std::string& text) {
  Label* l = insertLabel(s.doc.labels);
  initLabel(s, *l);
  l->text = text;
  l->x = 200;
  l->y = 200;
  s.editor.selectedLabel = l;
  reloadScratch(s.editor);
  s.editor.scratchLabel = *l;
  return l;
}

TEST(Legend, IsShownBeforeTheFirstKeyIsRead) {
  Rig rig("a");
  startEditing(rig);
  EXPECT_EQ(runLoop(rig), LoopEnd::ScriptEnded);
  EXPECT_TRUE(traceHasInOrder(rig, {"clear", kLegend1, "goto 1 2", kLegend2, "goto 1 1", "key \"a\""}))
      << rig.traceText();
}

// After the keys the loop waits for one more, which the script has not: the
// legend was written before that wait when the last command asked for it.
struct KeyCase {
  const char* name;
  const char* keys;
  int legends;  // times the legend was written
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class LegendAfter : public ::testing::TestWithParam<KeyCase> {};

// No script in the table should end the program, so each case also checks that quitProgram stayed
// false.
TEST_P(LegendAfter, WrittenAgainAsTheTableSays) {
  const KeyCase& c = GetParam();
  Rig rig(c.keys);
  startEditing(rig);
  EXPECT_EQ(runLoop(rig), LoopEnd::ScriptEnded);
  EXPECT_EQ(countLine(rig, kLegend1), c.legends) << rig.traceText();
  EXPECT_FALSE(rig.s().state.quitProgram);
}

// A count of 1 is only the initial legend, and 2 means the command asked for it again. For
// example, F4 with nothing selected writes a message and so repaints, while F3 with nothing
// selected does not. An unknown dialog answer leaves the count at 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, LegendAfter,
    ::testing::Values(KeyCase{"OrdinaryCharacter", "a", 1}, KeyCase{"DeleteWithNothingSelected", "F3", 1},
                      KeyCase{"EditWithNothingSelected", "F4", 2}, KeyCase{"Repaint", "F5", 2},
                      KeyCase{"Undelete", "F9", 1}, KeyCase{"CtrlHome", "Ctrl-Home", 1},
                      KeyCase{"CtrlEnd", "Ctrl-End", 1}, KeyCase{"Home", "Home", 1}, KeyCase{"End", "End", 1},
                      KeyCase{"UnassignedExtendedKey", "Ins", 1}, KeyCase{"DialogEscape", "F10 Esc", 2},
                      KeyCase{"DialogArrowKey", "F10 Up", 2}, KeyCase{"DialogOtherLetter", "F10 z", 1},
                      KeyCase{"AttributeMenuNothingSelected", "F2", 2}, KeyCase{"ExtrasMenuEscape", "F6 Esc", 2},
                      KeyCase{"CopyblockMenuEscape", "F7 Esc", 2}, KeyCase{"Layout", "F8 Esc", 2},
                      KeyCase{"MoveWithNothingSelected", "Right", 1}, KeyCase{"AddLabel", "F1 \"a\" Enter", 2},
                      KeyCase{"UndeleteAfterDelete", "F1 \"a\" Enter F3 F9", 2},
                      KeyCase{"MoveALabel", "F1 \"a\" Enter Right Ctrl-Left", 2}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// After "z" no "clear" follows, so the loop waits under the dialog legend rather than the main
// one.
TEST(CommandLoop, DialogOtherLetterLeavesTheDialogLegendOnTheConsole) {
  Rig rig("F10 z");
  startEditing(rig);
  runLoop(rig);
  const auto lines = traceLines(rig);
  ASSERT_FALSE(lines.empty());
  // The last console output is the dialog legend; the loop then waits for a key.
  EXPECT_TRUE(traceHasInOrder(rig, {kDialog, "key \"z\""}));
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "key \"z\"") {
      for (size_t j = i + 1; j < lines.size(); ++j) EXPECT_NE(lines[j], "clear") << rig.traceText();
    }
}

// Nothing changed, so graphSaved stays true from the reset. The message is followed by a "delay
// 500" trace line before the legend returns.
TEST(Edit, NothingSelectedWritesTheMessageAndPausesHalfASecond) {
  Rig rig("F4");
  startEditing(rig);
  runLoop(rig);
  EXPECT_TRUE(traceHasInOrder(rig, {"text \"nothing is selected\"", "delay 500", kLegend1})) << rig.traceText();
  EXPECT_TRUE(rig.s().state.graphSaved);
}

// The typed text is appended to the selected label's text ("old" + "X" = "oldX") and stored in
// both the list and the scratch copy. The selection is kept and graphSaved is cleared.
TEST(Edit, StoresTheEditedTextAndMarksTheGraphChanged) {
  Rig rig("F4 \"X\" Enter");
  startEditing(rig);
  Label* l = addStoredLabel(rig.s(), "old");
  runLoop(rig);
  EXPECT_EQ(l->text, "oldX");
  EXPECT_EQ(rig.s().editor.scratchLabel.text, "oldX");
  EXPECT_FALSE(rig.s().state.graphSaved);
  EXPECT_EQ(rig.s().editor.selectedLabel, l);
}

// graphSaved is still true after the reset, so q quits with neither the changed-graph question nor
// the beep.
TEST(QuitDialog, QWithoutChangesEndsAtOnceWithoutAQuestion) {
  Rig rig("F10 q");
  startEditing(rig);
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  EXPECT_EQ(countLine(rig, kChanged), 0);
  EXPECT_EQ(countLine(rig, "beep"), 0);
}

// Answering n quits before any file prompt appears, so nothing is written.
TEST(QuitDialog, QWithChangesAndNoEndsWithoutWriting) {
  Rig rig("F10 q n");
  startEditing(rig);
  rig.s().state.graphSaved = false;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  // 24 + 34 characters end in column 59; the answer goes on the "y" in column 57.
  EXPECT_TRUE(traceHasInOrder(rig, {"beep", "clear", kChanged, kSaveIt, "goto 57 1", "key \"n\"", "text \"n\""}))
      << rig.traceText();
  EXPECT_EQ(countLine(rig, kFilePrompt), 0);
}

// Any answer other than n, including Enter and unrelated letters, is taken as yes.
class QuitDialogYes : public ::testing::TestWithParam<const char*> {};

TEST_P(QuitDialogYes, AnyOtherAnswerShowsTheSaveStepsFilePrompt) {
  Rig rig(std::string("F10 q ") + GetParam());
  startEditing(rig);
  rig.s().state.graphSaved = false;
  runLoop(rig);
  EXPECT_TRUE(traceHasInOrder(rig, {kSaveIt, kFilePrompt})) << rig.traceText();
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitDialogYes, ::testing::Values("y", "Y", "Enter", "x"));

// Escaping the file prompt after yes still quits, and graphSaved stays false because nothing was
// written.
TEST(QuitDialog, EscapeAtTheFilePromptAfterYesQuitsWithoutSaving) {
  Rig rig("F10 q y Esc");
  startEditing(rig);
  rig.s().state.graphSaved = false;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  EXPECT_FALSE(rig.s().state.graphSaved);
  EXPECT_TRUE(traceHasInOrder(rig, {kSaveIt, kFilePrompt, "key Esc"})) << rig.traceText();
}

// An extended key is read as a zero byte followed by its scan code. The answer counts as yes, and
// the scan code must not be echoed: for Up it would show as "H".
TEST(QuitDialog, ExtendedKeyAsTheAnswerMeansYesAndItsScanCodeIsNotTyped) {
  Rig rig("F10 q Up Esc");
  startEditing(rig);
  rig.s().state.graphSaved = false;
  runLoop(rig);
  EXPECT_TRUE(traceHasInOrder(rig, {kSaveIt, "key Up", kFilePrompt, "key Esc"})) << rig.traceText();
  EXPECT_EQ(countLine(rig, "text \"H\""), 0);
  EXPECT_TRUE(rig.s().state.quitProgram);
}

// A successful save sets graphSaved again and writes a file that begins with the PostScript header
// "%!PS-Adobe".
TEST(QuitDialog, QWithChangesAndYesSavesToTheNamedFileAndEnds) {
  const std::string out = test::tempDir() + "/saved.ps";
  Rig rig("F10 q y \"" + out + "\" Enter");
  startEditing(rig);
  rig.s().state.graphSaved = false;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  EXPECT_TRUE(rig.s().state.graphSaved);
  EXPECT_EQ(test::readFile(out).rfind("%!PS-Adobe", 0), 0u);
}

// The byte pair 0, 255 acts as a close request, and with no changes it quits directly.
TEST(QuitDialog, CloseKeyWithoutChangesQuits) {
  Rig rig("chr 0 chr 255");
  startEditing(rig);
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
}

// With changes, the close request first shows the dialog legend, then the same beep and question
// as F10 q.
TEST(QuitDialog, CloseKeyWithChangesAsksBeforeQuitting) {
  Rig rig("chr 0 chr 255 n");
  startEditing(rig);
  rig.s().state.graphSaved = false;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  EXPECT_TRUE(traceHasInOrder(rig, {kDialog, "beep", kChanged, kSaveIt})) << rig.traceText();
}

// Enter in the dialog goes to the save step. Escape at its prompt returns to editing and rewrites
// the legend, leaving endGraph and quitProgram false.
TEST(SaveDialog, EnterThenEscapeAtTheFilePromptGoesBackToEditing) {
  Rig rig("F10 Enter Esc");
  startEditing(rig);
  EXPECT_EQ(runLoop(rig), LoopEnd::ScriptEnded);
  EXPECT_FALSE(rig.s().state.endGraph);
  EXPECT_FALSE(rig.s().state.quitProgram);
  EXPECT_TRUE(traceHasInOrder(rig, {kDialog, kFilePrompt, "key Esc", kLegend1})) << rig.traceText();
}

// The stored label says "kept" but the scratch copy says "committed". The head label and the saved
// file both carry "committed", and a successful save ends the graph while quitProgram stays false.
TEST(SaveDialog, EnterAndASuccessfulSaveEndsTheGraph) {
  const std::string out = test::tempDir() + "/new.ps";
  Rig rig("F10 Enter \"" + out + "\" Enter");
  startEditing(rig);
  addStoredLabel(rig.s(), "kept");
  rig.s().editor.scratchLabel.text = "committed";
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.endGraph);
  EXPECT_FALSE(rig.s().state.quitProgram);
  // The working copy was committed before the save.
  EXPECT_EQ(rig.s().doc.labels.head->text, "committed");
  EXPECT_NE(test::readFile(out).find("committed"), std::string::npos);
}

// x with no changes to a loaded file quits without prompting and without writing, so the input
// still reads "unchanged".
TEST(AutosaveDialog, WithoutChangesToALoadedFileEndsWithoutWriting) {
  const std::string dir = test::tempDir();
  const std::string input = dir + "/graph.lips";
  test::writeFile(input, "unchanged");
  Rig rig("F10 x");
  startEditing(rig);
  rig.s().state.inputName = input;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  EXPECT_EQ(test::readFile(input), "unchanged");
  EXPECT_EQ(countLine(rig, kFilePrompt), 0);
}

// With no input file to write over, x falls back to the save step's file prompt.
TEST(AutosaveDialog, WithoutAnInputFilePromptsLikeTheSaveStep) {
  Rig rig("F10 x Esc");
  startEditing(rig);
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(traceHasInOrder(rig, {kDialog, kFilePrompt})) << rig.traceText();
  // Nothing was changed, so escaping from the prompt still quits.
  EXPECT_TRUE(rig.s().state.quitProgram);
}

// Even with unsaved changes, Escape at the autosave's fallback prompt quits rather than returning
// to editing.
TEST(AutosaveDialog, WithoutAnInputFileAndWithChangesEscapeQuits) {
  Rig rig("F10 x Esc");
  startEditing(rig);
  rig.s().state.graphSaved = false;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
}

// A write that fails, and an input the autosave may not write to (a device):
// the reason, then the prompt, where Escape quits.
TEST(AutosaveDialog, FailedWriteFallsBackToThePromptAndEscapeQuits) {
  // In the first case failAt makes the final flush fail with ENOSPC on a regular file. In the
  // second, /dev/full is refused as a device. Both times the reason is shown before the prompt,
  // graphSaved stays false and Escape quits.
  const std::string input = test::tempDir() + "/graph.dat";
  test::writeFile(input, "old");
  const struct {
    std::string name, told;
  } cases[] = {{input, "couldn't finish writing file " + input}, {"/dev/full", "can't write to /dev/full: it's a device"}};
  for (const auto& c : cases) {
    Rig rig("F10 x Esc");
    startEditing(rig);
    rig.fs.failAt(SaveStep::FinalFlush, ENOSPC);
    rig.s().state.inputName = c.name;
    rig.s().state.graphSaved = false;
    EXPECT_EQ(runLoop(rig), LoopEnd::Returned) << c.name;
    EXPECT_FALSE(rig.s().state.graphSaved) << c.name;
    EXPECT_TRUE(rig.s().state.quitProgram) << c.name;
    EXPECT_TRUE(traceHasInOrder(rig, {kDialog, "text \"" + c.told + "\"", kFilePrompt, "key Esc"})) << rig.traceText();
  }
  // After the failed autosave, the input still holds its old contents.
  EXPECT_EQ(test::readFile(input), "old");
}

// Loading a generated graph sets inputName, and the reset is run again after it. A new label is
// then added and marked unsaved, so x writes PostScript over the input and quits without
// prompting.
TEST(AutosaveDialog, WithChangesToALoadedFileWritesOverItAndEnds) {
  Rig rig("F10 x");
  startEditing(rig);
  rig.loadBytes(gen::makeGraph(gen::Family::Lips, 2000), "graph.lips");
  perGraphReset(rig.s());
  const std::string input = rig.s().state.inputName;
  ASSERT_FALSE(input.empty());
  addStoredLabel(rig.s(), "autosaved");
  rig.s().state.graphSaved = false;
  EXPECT_EQ(runLoop(rig), LoopEnd::Returned);
  EXPECT_TRUE(rig.s().state.quitProgram);
  const std::string written = test::readFile(input);
  EXPECT_EQ(written.rfind("%!PS-Adobe", 0), 0u);
  EXPECT_NE(written.find("autosaved"), std::string::npos);
  EXPECT_EQ(countLine(rig, kFilePrompt), 0);
}

}  // namespace
}  // namespace tl
