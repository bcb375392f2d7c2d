// The attribute menu (F2) through key scripts on a headless VGA screen: the
// legend and attribute line, the font, size and background dialogs, the
// new-label defaults and when the graph counts as changed.
#include "labels/Attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "labels/WorkingCopy.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

// Builds a rig from a key script, starts the screen and resets the per-graph state, so every test
// begins with the new-label defaults the checks below rely on: style 3 (HelvBold), 20 points and
// background 0.
struct AttribEditor {
  explicit AttribEditor(std::string_view keys) : rig(keys) {
    rig.startDisplay();
    perGraphReset(rig.s());
  }
  Session& s() { return rig.s(); }
  void run() {
    // The loop returns -1 or another code; any code other than -1 must be 3.
    const int code = test::runCommandLoop(s());
    if (code != -1) {
      EXPECT_EQ(code, 3);
    }
  }
  Label* selected() { return s().editor.selectedLabel; }
  // Searches the whole trace for one contiguous piece, so an expected sequence must appear exactly
  // as written, newlines included, but may sit anywhere.
  bool traced(const std::string& line) { return rig.traceText().find(line) != std::string::npos; }
  Rig rig;
};

// A label "a" added, then its graph counted as saved, then the keys.
std::string withLabel(const std::string& keys) { return "F1 \"a\" Enter " + keys; }

TEST(AttributeMenu, WithNothingSelectedSaysSoAndWaits) {
  AttribEditor e("F2");
  e.run();
  EXPECT_TRUE(e.traced("text \"no label is selected - didn't do anything\"\nnewline\ndelay 1000\n"));
  // Without a selected label the menu changes nothing, so the graph still counts as saved.
  EXPECT_TRUE(e.s().state.graphSaved);
}

TEST(AttributeMenu, ShowsTheLegendAndTheAttributeLine) {
  AttribEditor e(withLabel("F2"));
  e.run();
  // Background 0 is shown as "transparent ", with its trailing space, before the line is cleared
  // to its end.
  EXPECT_TRUE(e.traced("text \"F1  font  F2 size  F3 background <ESC> quit\"\ngoto 1 2\n"
                       "text \"font style: \"\ntext \"HelvBold\"\ntext \"        point size: \"\n"
                       "text \"20\"\ntext \"      \"\ntext \"transparent \"\nclreol\nnewline\n"));
}

TEST(AttributeMenu, FontDialogListsEveryStyleOnOneLine) {
  AttribEditor e(withLabel("F2 F1"));
  e.run();
  const std::string line = "0: Times  1: TimesBold  2: Helv  3: HelvBold  4: Symbol  5: OrvelLogo  ";
  // Pinning the width at 71 characters means any change to a style name or to the spacing shows up
  // here as well as in the trace match.
  EXPECT_EQ(line.size(), 71u);
  EXPECT_TRUE(e.traced("text \"" + line + "\"\ngoto 1 2\ntext \"select font style (now \"\ntext \"HelvBold\"\n"
                       "text \"): \"\nclreol\n"));
}

// An empty `typed` sends Enter alone; `rejected` says whether the range message must appear.
struct FontCase {
  const char* name;
  const char* typed;
  int style;  // expected style of the label and of new labels
  bool rejected;
};

class FontDialog : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontDialog, TakesZeroToFive) {
  AttribEditor e(withLabel(std::string("F2 F1 ") + GetParam().typed + " Enter"));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->fontStyle, GetParam().style);
  EXPECT_EQ(e.s().editor.newLabelFontStyle, GetParam().style);
  // Comparing with `rejected` checks both ways: the message appears for bad input and is absent
  // for accepted input.
  EXPECT_EQ(e.traced("text \"font number must be an integer from 0 - 5: no change\"\ndelay 1000"), GetParam().rejected);
  // Changed or not, the graph counts as changed.
  EXPECT_FALSE(e.s().state.graphSaved);
}

// 0 and 5 are the accepted bounds; 6, -1, a letter and an empty entry all leave the default style
// 3.
INSTANTIATE_TEST_SUITE_P(Entries, FontDialog,
                         ::testing::Values(FontCase{"Six", "\"6\"", 3, true}, FontCase{"MinusOne", "\"-1\"", 3, true},
                                           FontCase{"Five", "\"5\"", 5, false}, FontCase{"Zero", "\"0\"", 0, false},
                                           FontCase{"Letters", "\"x\"", 3, true}, FontCase{"Empty", "", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// After "1" is chosen, label "b" is added with style 1. Because the per-graph reset keeps the
// chosen style, a label set up for the next graph gets 1 too.
TEST(FontDialog, ChosenStyleGoesToTheNextLabelAndTheNextGraph) {
  AttribEditor e(withLabel("F2 F1 \"1\" Enter F1 \"b\" Enter"));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, "b");
  EXPECT_EQ(e.selected()->fontStyle, 1);
  perGraphReset(e.s());
  Label fresh;
  initLabel(e.s(), fresh);
  EXPECT_EQ(fresh.fontStyle, 1);
}

struct SizeCase {
  const char* name;
  const char* typed;
  int size;
  bool rejected;
};

class SizeDialog : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeDialog, TakesOneToSixty) {
  AttribEditor e(withLabel(std::string("F2 F2 ") + GetParam().typed + " Enter"));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->pointSize, GetParam().size);
  // The working copy gets the size as well as the label and the new-label default.
  EXPECT_EQ(e.s().editor.scratchLabel.pointSize, GetParam().size);
  EXPECT_EQ(e.s().editor.newLabelPointSize, GetParam().size);
  EXPECT_TRUE(e.traced("text \"new character size in points: \""));
  EXPECT_EQ(e.traced("text \"input must be an integer from 1 - 60 - no changes made\"\nclreol\ndelay 1000"),
            GetParam().rejected);
  EXPECT_FALSE(e.s().state.graphSaved);
}

// Every refused entry keeps 20: the bounds 0 and 61, a negative, the lowest 16-bit value -32768,
// an empty entry and a word. 1, 12 and 60 are accepted.
INSTANTIATE_TEST_SUITE_P(Entries, SizeDialog,
                         ::testing::Values(SizeCase{"SixtyOne", "\"61\"", 20, true},
                                           SizeCase{"Sixty", "\"60\"", 60, false},
                                           SizeCase{"Zero", "\"0\"", 20, true},
                                           SizeCase{"One", "\"1\"", 1, false},
                                           SizeCase{"Twelve", "\"12\"", 12, false},
                                           SizeCase{"Negative", "\"-4\"", 20, true},
                                           SizeCase{"Wrapping", "\"-32768\"", 20, true},
                                           SizeCase{"Empty", "", 20, true},
                                           SizeCase{"Word", "\"big\"", 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SizeDialog, RedrawsTheLabelAtItsNewSize) {
  AttribEditor small(withLabel("F2 F2 \"10\" Enter"));
  small.run();
  AttribEditor big(withLabel("F2 F2 \"40\" Enter"));
  big.run();
  // Each script runs in its own rig. At size 40 the yellow selected label must cover more than
  // twice the pixels it covers at size 10.
  const int smallPixels = test::countColour(small.rig.fb, 14, 0, 0, 639, 430);
  const int bigPixels = test::countColour(big.rig.fb, 14, 0, 0, 639, 430);
  EXPECT_GT(smallPixels, 0);
  EXPECT_GT(bigPixels, 2 * smallPixels);
  // The old, larger drawing is gone: nothing white is left over.
  EXPECT_EQ(test::countColour(small.rig.fb, 15, 0, 0, 639, 420), 0);
}

// Size 0 does not print: it is refused, the label keeps its size and new
// labels get it.
TEST(SizeDialog, SizeZeroIsRefusedAndTheLabelStaysInTheList) {
  // Size 0 is refused, so "a" keeps 20 points. "b" is added afterwards, and both labels are in the
  // list.
  AttribEditor e(withLabel("F2 F2 \"0\" Enter F1 \"b\" Enter"));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->pointSize, 20);
  EXPECT_EQ(labelCount(e.s().doc.labels), 2);
}

// In these tests 1 is opaque and 0 is transparent. The second prompt's answer is the one that
// counts.
struct BackgroundCase {
  const char* name;
  const char* keys;  // answers to one or two prompts
  int background;
};

class BackgroundPrompt : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundPrompt, SetsLabelAndDefault) {
  AttribEditor e(withLabel(GetParam().keys));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->background, GetParam().background);
  EXPECT_EQ(e.s().state.newLabelBackground, GetParam().background);
  EXPECT_TRUE(e.traced("text \"select label background O)pague or T)ransparent): \""));
}

// O and o set opaque and t sets transparent. Any other key, x or an extended key such as Up, keeps
// the current value. Both the label and the new-label default are checked.
INSTANTIATE_TEST_SUITE_P(Keys, BackgroundPrompt,
                         ::testing::Values(BackgroundCase{"LowerO", "F2 F3 o", 1},
                                           BackgroundCase{"UpperO", "F2 F3 O", 1},
                                           BackgroundCase{"XKeepsTransparent", "F2 F3 x", 0},
                                           BackgroundCase{"XKeepsOpaque", "F2 F3 o F2 F3 x", 1},
                                           BackgroundCase{"TAfterO", "F2 F3 O F2 F3 t", 0},
                                           BackgroundCase{"ExtendedKeyKeeps", "F2 F3 o F2 F3 Up", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackgroundPrompt, NewLabelsGetTheChosenBackground) {
  AttribEditor e(withLabel("F2 F3 o F1 \"b\" Enter"));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, "b");
  // The opaque choice made for "a" is carried over to the newly added "b".
  EXPECT_EQ(e.selected()->background, 1);
}

TEST(AttributeMenu, ChangesSurviveARepaint) {
  // The repaint reloads the working copy from the selected label.
  AttribEditor e(withLabel("F2 F3 o F2 F1 \"0\" Enter F5"));
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->background, 1);
  EXPECT_EQ(e.selected()->fontStyle, 0);
  // After F5 the working copy holds the opaque background, showing that the label itself kept the
  // change.
  EXPECT_EQ(e.s().editor.scratchLabel.background, 1);
}

TEST(AttributeMenu, ChangesSurviveAnUndelete) {
  // Undelete reloads the working copy: the restyled label keeps its style.
  AttribEditor e("F1 \"a\" Enter F1 \"b\" Enter F3 F2 F1 \"4\" Enter F2 F3 o F9 End");
  e.run();
  Label* a = e.s().doc.labels.head->next;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "a");
  EXPECT_EQ(a->fontStyle, 4);
  EXPECT_EQ(a->background, 1);
}

// Unused extended keys (F4, Up) mark the graph changed. Esc, Enter, or a plain letter followed by
// Esc leave it saved. In all five cases the style and size stay at their defaults.
TEST(AttributeMenu, UnusedExtendedKeyMarksTheGraphChangedEscapeDoesNot) {
  struct Case {
    const char* keys;
    bool saved;
  };
  for (const Case c : {Case{"F4", false}, Case{"Up", false}, Case{"Esc", true}, Case{"Enter", true},
                       Case{"\"z\" Esc", true}}) {
    Rig rig(std::string("F2 ") + c.keys);
    rig.startDisplay();
    perGraphReset(rig.s());
    Session& s = rig.s();
    // The label is built by hand rather than with F1, which would mark the graph changed. This way
    // graphSaved is still true when F2 runs, and any change to it comes from the menu alone.
    Label* l = insertLabel(s.doc.labels);
    initLabel(s, *l);
    l->text = "a";
    s.editor.selectedLabel = l;
    // Copies the selected label into the working copy so that the two agree before the menu reads
    // them.
    reloadScratch(s.editor);
    test::runCommandLoop(s);
    // Streaming the keys into the message names the failing case inside the loop.
    EXPECT_EQ(s.state.graphSaved, c.saved) << c.keys;
    EXPECT_EQ(l->fontStyle, 3) << c.keys;
    EXPECT_EQ(l->pointSize, 20) << c.keys;
  }
}

}  // namespace
}  // namespace tl
