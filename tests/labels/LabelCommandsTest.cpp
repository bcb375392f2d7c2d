// Label commands driven through the editor's command loop with key scripts
// on a headless VGA screen: Add and the text entry, Delete and Undelete,
// moving with the cursor keys, and rotating.
#include "labels/LabelCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ConsoleFont.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "shell/CommandLoop.h"
#include "session/ConsolePrims.h"
#include "document/Num16.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

// A started screen after the per-graph reset, with no graph loaded.
struct Editor {
  explicit Editor(std::string_view keys, Adapter adapter = Adapter::Vga) : rig(keys, adapter) {
    rig.startDisplay();
    perGraphReset(rig.s());
  }
  Session& s() { return rig.s(); }
  // Runs the command loop until the key script is used up.
  void run() {
    const int code = test::runCommandLoop(s());
    if (code != -1) {
      EXPECT_EQ(code, 3);
    }
  }
  // Texts of the list from the head.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (Label* l = s().doc.labels.head; l; l = l->next) out.push_back(l->text);
    return out;
  }
  Label* selected() { return s().editor.selectedLabel; }
  Rig rig;
};

using Texts = std::vector<std::string>;

// Text height of a 20-point label at zoom 1 on the VGA screen, in pixels.
int labelTextHeight(Session& s) {
  Label probe;
  probe.pointSize = 20;
  setLabelTextStyle(s, probe);
  return s.gfx.textHeight("M");
}

TEST(AddLabel, FirstLabelGoesOneLineSpacingBelowTheStartPosition) {
  Editor e("F1 \"abc\" Enter");
  e.run();
  Label* l = e.selected();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l, e.s().doc.labels.head);
  EXPECT_EQ(l->text, "abc");
  EXPECT_EQ(l->x, 100);
  const int h = labelTextHeight(e.s());
  ASSERT_GT(h, 0);
  EXPECT_EQ(l->y, 100 + (h * 45 / 32));
  EXPECT_EQ(l->pointSize, 20);
  EXPECT_EQ(l->fontStyle, 3);
  EXPECT_EQ(l->background, 0);
  EXPECT_FALSE(e.s().state.graphSaved);
  // Drawn selected: yellow on a colour display.
  EXPECT_GT(test::countColour(e.rig.fb, 14, 0, 0, 639, 430), 0);
}

TEST(AddLabel, SecondLabelGoesBelowTheFirstAndIsHalvedAtZoomTwo) {
  Editor e("F1 \"a\" Enter F1 \"b\" Enter");
  e.run();
  ASSERT_EQ(e.texts(), (Texts{"b", "a"}));
  const int spacing = labelTextHeight(e.s()) * 45 / 32;
  EXPECT_EQ(e.s().doc.labels.head->y, e.s().doc.labels.head->next->y + spacing);

  Editor z("F1 \"a\" Enter");
  z.s().map.zoom = 2;
  z.run();
  // At zoom 2 the text is twice as high on the screen, the step in unzoomed
  // pixels stays about the same.
  const int zoomedSpacing = (labelTextHeight(z.s()) * 45 / 32) / 2;
  EXPECT_EQ(z.selected()->y, 100 + zoomedSpacing);
  EXPECT_NEAR(zoomedSpacing, spacing, 1);
}

TEST(TextEntry, EscapeKeepsTheNewLabelWithEmptyText) {
  Editor e("F1 \"abc\" Esc");
  e.run();
  ASSERT_EQ(e.texts(), (Texts{""}));
  EXPECT_EQ(e.selected(), e.s().doc.labels.head);
}

TEST(TextEntry, EscapeInEditKeepsTheOldText) {
  Editor e("F1 \"abc\" Enter F4 Backspace \"zz\" Esc");
  e.run();
  EXPECT_EQ(e.texts(), (Texts{"abc"}));
}

struct EntryCase {
  const char* name;
  const char* keys;  // typed after F1
  const char* text;
};

class TextEntryKeys : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TextEntryKeys, GiveTheStoredText) {
  Editor e(std::string("F1 ") + GetParam().keys);
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextEntryKeys,
    ::testing::Values(
        EntryCase{"BackspaceAtPositionOneDoesNothing", "\"ab\" Home Backspace Enter", "ab"},
        EntryCase{"LeftAtPositionOneStays", "\"ab\" Home Left Left \"X\" Enter", "Xab"},
        EntryCase{"BackspaceRemovesBeforeCursor", "\"abc\" Left Backspace Enter", "ac"},
        EntryCase{"DelRemovesAtCursor", "\"abc\" Home Del Enter", "bc"},
        EntryCase{"DelAtEndDoesNothing", "\"abc\" Del Enter", "abc"},
        EntryCase{"InsertModeInserts", "\"abc\" Home \"X\" Enter", "Xabc"},
        EntryCase{"OverwriteModeReplaces", "\"abc\" Home Ins \"XY\" Enter", "XYc"},
        EntryCase{"OverwriteAppendsPastTheEnd", "\"ab\" Ins \"cd\" Enter", "abcd"},
        EntryCase{"InsTwiceIsInsertAgain", "\"abc\" Home Ins Ins \"X\" Enter", "Xabc"},
        EntryCase{"RightThenEndThenType", "\"abc\" Home Right \"X\" End \"Y\" Enter", "aXbcY"},
        EntryCase{"RightPastTheEndStays", "\"ab\" Right Right \"c\" Enter", "abc"},
        EntryCase{"F10UndoesEveryEdit", "\"abc\" F10 Enter", ""},
        EntryCase{"UnusedKeysAreIgnored", "\"ab\" F5 Up Ctrl-Home \"c\" Enter", "abc"},
        EntryCase{"Latin1LettersAreStoredAsTheirBytes", "\"Zürich ±2 °C\" Enter", "Z\xFCrich \xB1" "2 \xB0" "C"},
        EntryCase{"ControlBytes128To159AreDropped", "\"a\" chr 128 chr 150 chr 159 \"b\" chr 160 chr 255 Enter",
                  "ab\xA0\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextEntry, F10RestoresTheTextTheEditStartedWith) {
  Editor e("F1 \"abc\" Enter F4 Backspace Backspace \"zz\" Home Del F10 \"d\" Enter");
  e.run();
  EXPECT_EQ(e.texts(), (Texts{"abcd"}));
}

TEST(TextEntry, HundredTypedCharactersAreStoredAsEighty) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(static_cast<char>('A' + i % 26));
  Editor e("F1 \"" + hundred + "\" Enter");
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, hundred.substr(0, 80));
}

TEST(TextEntry, InsertIntoAFullLineDropsTheLastCharacter) {
  // The working line holds 255 characters; Enter keeps the first 80.
  const std::string full(254, 'a');
  Editor e("F1 \"" + full + "b\" Home \"X\" End Backspace Enter");
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, "X" + std::string(79, 'a'));
}

TEST(TextEntry, CharactersBeyondEightyStayInTheWorkingLine) {
  // 85 typed, 5 taken back: the first 80 are still there to store.
  const std::string typed = std::string(80, 'a') + "bcdef";
  Editor e("F1 \"" + typed + "\" Backspace Backspace Backspace Backspace Backspace Enter");
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, std::string(80, 'a'));
}

// Pixels of colour 7 in one cell of console line 1 (VGA: text row 27).
int glyphPixels(const Framebuffer& fb, int column) {
  const int x = (column - 1) * 8, y = 27 * 16;
  return test::countColour(fb, 7, x, y, x + 7, y + 15);
}

TEST(TextEntry, InsSwitchesBetweenBlockAndUnderscore) {
  Editor block("F1 \"ab\"");
  block.run();
  EXPECT_EQ(block.s().state.entryCursorGlyph, kBlockGlyph);
  const int blockPixels = glyphPixels(block.rig.fb, 3);

  Editor under("F1 \"ab\" Ins");
  under.run();
  EXPECT_EQ(under.s().state.entryCursorGlyph, kUnderscoreGlyph);
  const int underPixels = glyphPixels(under.rig.fb, 3);
  EXPECT_GT(underPixels, 0);
  EXPECT_GT(blockPixels, 4 * underPixels);

  Editor back("F1 \"ab\" Ins Ins");
  back.run();
  EXPECT_EQ(back.s().state.entryCursorGlyph, kBlockGlyph);
  EXPECT_EQ(glyphPixels(back.rig.fb, 3), blockPixels);
}

// A typed e acute is shown on the console line with the console font's e
// acute (the glyph the PC character set has at 130), not as another
// character; the block cursor behind it is the full block as before.
TEST(TextEntry, LatinOneLettersShowWithTheFontsGlyphs) {
  Editor e("F1 \"\xC3\xA9\"");
  e.run();
  const uint8_t* eAcute = consoleGlyph(16, 130);
  const int y0 = 27 * 16;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(e.rig.fb.at(c, y0 + r), (eAcute[r] & (0x80 >> c)) ? 7 : 0) << r << " " << c;
  EXPECT_EQ(glyphPixels(e.rig.fb, 2), 8 * 16) << "the block cursor";
}

TEST(TextEntry, TheLineIsShownOnConsoleLineOne) {
  // Edit shows the stored text whole, with the cursor behind it.
  Editor e("F1 \"abc\" Enter F4 Left Left");
  e.run();
  // The cursor sits on the "b": column 2 is inverted, column 4 is bare.
  EXPECT_GT(glyphPixels(e.rig.fb, 2), 0);
  EXPECT_EQ(glyphPixels(e.rig.fb, 4), 0);
  EXPECT_NE(e.rig.traceText().find("text \"abc\""), std::string::npos);
}

TEST(DeleteLabel, WithNothingSelectedBeeps) {
  Editor e("F3");
  e.run();
  EXPECT_NE(e.rig.traceText().find("beep"), std::string::npos);
  EXPECT_TRUE(e.s().state.graphSaved);
  EXPECT_FALSE(e.s().editor.deletedFull);
}

struct DeleteCase {
  const char* name;
  const char* keys;
  Texts after;
  const char* selected;  // nullptr: nothing selected
};

class DeleteChoice : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteChoice, SelectsTheRightNeighbour) {
  Editor e(GetParam().keys);
  e.run();
  EXPECT_EQ(e.texts(), GetParam().after);
  if (GetParam().selected) {
    ASSERT_NE(e.selected(), nullptr);
    EXPECT_EQ(e.selected()->text, GetParam().selected);
    EXPECT_EQ(e.s().editor.scratchLabel.text, GetParam().selected);
  } else {
    EXPECT_EQ(e.selected(), nullptr);
  }
  EXPECT_FALSE(e.s().state.graphSaved);
  EXPECT_TRUE(e.s().editor.deletedFull);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, DeleteChoice,
    ::testing::Values(
        DeleteCase{"HeadPassesToNewHead", "F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter F3", {"L2", "L1"}, "L2"},
        DeleteCase{"MiddlePassesToPredecessor", "F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter Home F3",
                   {"L3", "L1"}, "L3"},
        DeleteCase{"LastPassesToPredecessor", "F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter End F3",
                   {"L3", "L2"}, "L2"},
        DeleteCase{"OnlyLeavesNothing", "F1 \"L1\" Enter F3", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteLabel, NextAddGoesBelowTheDeletedOnlyLabel) {
  Editor e("F1 \"L1\" Enter F3 F1 \"L2\" Enter");
  e.run();
  ASSERT_EQ(e.texts(), (Texts{"L2"}));
  const int spacing = labelTextHeight(e.s()) * 45 / 32;
  EXPECT_EQ(e.selected()->y, 100 + 2 * spacing);
}

TEST(DeleteLabel, ErasesTheLabelFromTheScreen) {
  Editor e("F1 \"WWW\" Enter F3");
  e.run();
  EXPECT_EQ(test::countColour(e.rig.fb, 14, 0, 0, 639, 430), 0);
  EXPECT_EQ(test::countColour(e.rig.fb, 15, 0, 0, 639, 420), 0);
}

TEST(UndeleteLabel, DeleteDeleteUndeleteBringsBackOnlyTheSecond) {
  Editor e("F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter F3 F3 F9 F9");
  e.run();
  EXPECT_EQ(e.texts(), (Texts{"L2", "L1"}));
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->text, "L2");
  EXPECT_EQ(e.s().editor.scratchLabel.text, "L2");
  EXPECT_FALSE(e.s().editor.deletedFull);
}

TEST(UndeleteLabel, PutsAMiddleLabelBackAtTheHead) {
  Editor e("F1 \"L1\" Enter F1 \"L2\" Enter F1 \"L3\" Enter Home F3 F9");
  e.run();
  EXPECT_EQ(e.texts(), (Texts{"L2", "L3", "L1"}));
  EXPECT_EQ(e.selected(), e.s().doc.labels.head);
}

TEST(UndeleteLabel, WithAnEmptyBufferDoesNothing) {
  Editor e("F9");
  e.run();
  EXPECT_EQ(e.s().doc.labels.head, nullptr);
  EXPECT_TRUE(e.s().state.graphSaved);
}

TEST(UndeleteLabel, MarksTheGraphChanged) {
  Editor e("");
  Session& s = e.s();
  s.editor.deletedLabel.text = "back";
  s.editor.deletedFull = true;
  undeleteLabel(s);
  ASSERT_NE(s.doc.labels.head, nullptr);
  EXPECT_EQ(s.doc.labels.head->text, "back");
  EXPECT_EQ(s.doc.labels.head->next, nullptr);
  EXPECT_FALSE(s.state.graphSaved);
}

// A label selected directly, then one move command with the given key.
struct MoveCase {
  const char* name;
  uint16_t x, y;
  uint8_t key;
  uint16_t toX, toY;
};

class MoveBounds : public ::testing::TestWithParam<MoveCase> {};

Label* placeSelected(Session& s, uint16_t x, uint16_t y, const char* text = "M") {
  Label* l = insertLabel(s.doc.labels);
  initLabel(s, *l);
  l->text = text;
  l->x = x;
  l->y = y;
  s.editor.selectedLabel = l;
  reloadScratch(s.editor);
  showSelected(s, l);
  return l;
}

TEST_P(MoveBounds, StopAtTheEdges) {
  Editor e("");
  Label* l = placeSelected(e.s(), GetParam().x, GetParam().y);
  moveLabel(e.s(), GetParam().key);
  EXPECT_EQ(l->x, GetParam().toX);
  EXPECT_EQ(l->y, GetParam().toY);
  EXPECT_FALSE(e.s().state.graphSaved);
}

INSTANTIATE_TEST_SUITE_P(Keys, MoveBounds,
                         ::testing::Values(MoveCase{"LeftAtOne", 1, 50, 75, 1, 50},
                                           MoveCase{"LeftAtTwo", 2, 50, 75, 1, 50},
                                           MoveCase{"CtrlLeftAtTen", 10, 50, 115, 10, 50},
                                           MoveCase{"CtrlLeftAtEleven", 11, 50, 115, 1, 50},
                                           MoveCase{"UpAtOne", 50, 1, 72, 50, 1},
                                           MoveCase{"PgUpAtTen", 50, 10, 73, 50, 10},
                                           MoveCase{"PgUpAtEleven", 50, 11, 73, 50, 1},
                                           MoveCase{"Right", 50, 50, 77, 51, 50},
                                           MoveCase{"Down", 50, 50, 80, 50, 51},
                                           MoveCase{"CtrlRight", 50, 50, 116, 60, 50},
                                           MoveCase{"PgDn", 50, 50, 81, 50, 60},
                                           // Far beyond the sheet plus one screen (a label read from a
                                           // file): never further out, but back in.
                                           MoveCase{"RightAtTop", 32767, 50, 77, 32767, 50},
                                           MoveCase{"CtrlRightOutside", 32757, 50, 116, 32757, 50},
                                           MoveCase{"CtrlLeftOutside", 32757, 50, 115, 32747, 50},
                                           MoveCase{"PgDnOutside", 50, 32760, 81, 50, 32760},
                                           MoveCase{"PgUpOutside", 50, 32760, 73, 50, 32750},
                                           MoveCase{"OtherKey", 50, 50, 71, 50, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveLabel, WithNothingSelectedDoesNothing) {
  Editor e("");
  moveLabel(e.s(), 77);
  EXPECT_TRUE(e.s().state.graphSaved);
}

// Leftmost column with pixels of colour c in the graph area, or -1.
int leftmost(const Framebuffer& fb, int c) {
  for (int x = 0; x < fb.width; ++x)
    for (int y = 0; y < 430; ++y)
      if (fb.at(x, y) == c) return x;
  return -1;
}

TEST(MoveLabel, AtZoomTwoEachStepIsTwoScreenPixels) {
  Editor e("");
  Session& s = e.s();
  s.map.zoom = 2;
  // 100 unzoomed pixels right of and below the screen centre's left edge.
  Label* l = placeSelected(s, wrapU16(s.map.viewX - s.map.centreX + 100), wrapU16(s.map.viewY - s.map.centreY + 100), "I");
  const uint16_t x0 = l->x;
  const int before = leftmost(e.rig.fb, 14);
  ASSERT_GE(before, 0);
  moveLabel(s, 77);
  EXPECT_EQ(l->x, x0 + 1);
  EXPECT_EQ(leftmost(e.rig.fb, 14), before + 2);
  // Only the label in its new place remains; the box is gone.
  EXPECT_EQ(test::countColour(e.rig.fb, 15, 0, 0, 639, 420), 0);
}

struct HeldCase {
  const char* name;
  const char* keys;  // after a label "a" was added
  int steps;
};

class HeldKeys : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldKeys, MoveTheRightNumberOfSteps) {
  Editor e(std::string("F1 \"a\" Enter ") + GetParam().keys);
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->x, 100 + GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeys,
    ::testing::Values(HeldCase{"OneKey", "Right", 1},
                      HeldCase{"SeparateKeys", "Right Right", 2},
                      HeldCase{"HeldGapZeroOneStepPerKey", "gap 0 Right Right Right", 3},
                      HeldCase{"HeldTenKeys", "gap 0 Right Right Right Right Right Right Right Right Right Right", 10},
                      // A key arriving during the wait gives one more step with the key before it.
                      HeldCase{"RepeatDuringTheWait", "Right gap 30 Right", 3},
                      HeldCase{"DirectionChangeWhileHeld", "gap 0 Right Right Left", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveLabel, KeysAfterAHeldKeyReachTheCommandLoop) {
  // The delete arrives after the move ended; it must act as a command.
  Editor e("F1 \"a\" Enter gap 0 Right Right gap 200 F3");
  e.run();
  EXPECT_EQ(e.s().doc.labels.head, nullptr);
  EXPECT_EQ(e.s().editor.deletedLabel.x, 102);
}

// "x" arrives during the wait after a step: it ends the move at once (no
// further wait) and goes to the command loop; the Left after it is a new move.
TEST(MoveLabel, AKeyThatDoesNotMoveEndsTheMove) {
  Editor e("F1 \"a\" Enter gap 100 Right x gap 200 Left");
  e.run();
  const std::string trace = e.rig.traceText();
  const size_t from = trace.find("key \"x\"\n");
  const size_t to = trace.find("key Left\n");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(trace.substr(from, to - from).find("delay 5"), std::string::npos) << trace.substr(from, to - from);
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->x, 100);
}

// A key typed during a move (in the buffer with it, or within the move's
// 150 ms wait) that is not a movement key is carried out after the move.
TEST(MoveLabel, KeysTypedDuringAMoveAreCarriedOut) {
  for (const char* keys : {"Right gap 100 F3", "gap 0 Right F3", "gap 0 Right Right F3", "Right gap 149 F3"}) {
    Editor e(std::string("F1 \"x\" Enter ") + keys);
    e.run();
    EXPECT_EQ(e.s().doc.labels.head, nullptr) << keys;
    EXPECT_TRUE(e.s().editor.deletedFull) << keys;
    EXPECT_GT(e.s().editor.deletedLabel.x, 100) << keys;
  }
}

TEST(MoveLabel, ASaveTypedAheadOfAMoveIsCarriedOut) {
  const std::string name = test::tempDir() + "/h.ps";
  Editor e("F1 \"x\" Enter gap 0 Right F10 Enter \"" + name + "\" Enter");
  e.run();
  EXPECT_EQ(test::readFile(name).rfind("%!PS-Adobe", 0), 0u);
  EXPECT_NE(test::readFile(name).find("(x)"), std::string::npos);
  EXPECT_TRUE(e.s().state.graphSaved);
}

// Letters whose bytes equal the scan codes of movement keys ("P" is 80,
// Down's code; "t" is 116, Ctrl-Right's) are no movement keys.
TEST(MoveLabel, PlainKeysTypedDuringAMoveDoNotStep) {
  Editor still("F1 \"a\" Enter");
  still.run();
  ASSERT_NE(still.selected(), nullptr);
  Editor e("F1 \"a\" Enter gap 0 Right \"P\" \"t\" \"K\"");
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->x, still.selected()->x + 1);
  EXPECT_EQ(e.selected()->y, still.selected()->y);
  EXPECT_TRUE(traceHasInOrder(e.rig, {"key Right", "key \"P\"", "key \"t\"", "key \"K\""})) << e.rig.traceText();
}

TEST(MoveLabel, TwoColourDisplayKeepsTheBoxAsSelection) {
  Editor e("F1 \"a\" Enter Right", Adapter::HercMono);
  e.run();
  ASSERT_NE(e.selected(), nullptr);
  EXPECT_EQ(e.selected()->x, 101);
  // Text and its box, both white.
  const int white = test::countColour(e.rig.fb, 15, 0, 0, e.rig.fb.width - 1, e.s().state.graphBottom - 1);
  hideSelectionBox(e.s(), e.selected());
  const int textOnly = test::countColour(e.rig.fb, 15, 0, 0, e.rig.fb.width - 1, e.s().state.graphBottom - 1);
  EXPECT_GT(white, textOnly);
  EXPECT_GT(textOnly, 0);
}

TEST(RotateLabel, TwiceGivesTheDirectionBackAndStaysOpaque) {
  Editor e("");
  Label l;
  l.direction = 0;
  l.background = 0;
  rotateLabel(e.s(), l);
  EXPECT_EQ(l.direction, 1);
  EXPECT_EQ(l.background, 1);
  EXPECT_EQ(e.s().gfx.textSettings().direction, 1);
  EXPECT_FALSE(e.s().state.graphSaved);
  rotateLabel(e.s(), l);
  EXPECT_EQ(l.direction, 0);
  EXPECT_EQ(l.background, 1);
}

TEST(RotateLabel, AnyOtherDirectionBecomesHorizontal) {
  Editor e("");
  Label l;
  l.direction = 5;
  rotateLabel(e.s(), l);
  EXPECT_EQ(l.direction, 0);
}

}  // namespace
}  // namespace tl
