// The console primitives: lineInput's key behaviour and what it leaves
// behind, the cursor glyph, and the three routines of the label text entry.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ProgramExit.h"
#include "session/ConsolePrims.h"

namespace tl {
namespace {

using test::Rig;

// Escape makes lineInput return a one-character string holding the escape byte, whatever was typed
// before it, so the cases compare against this string rather than an empty reply.
const std::string kEsc(1, '\x1b');
// The prompt is 17 characters long, which puts the input field in column 18 in the trace checks
// below.
const char* kPrompt = "output filename? ";




// One lineInput scenario. keys is a script in the Rig's notation: quoted text, key names, and "chr
// n" for single bytes. expected is a std::string so it can hold kEsc.
struct LineInputCase {
  const char* name;
  const char* keys;
  const char* defaultValue;
  std::string expected;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LineInputCase& c, std::ostream* os) { *os << c.name; }

class LineInputResult : public ::testing::TestWithParam<LineInputCase> {};

// The display is started first because lineInput draws the prompt and the default onto it.
TEST_P(LineInputResult, GivesTheReplyTheKeysMean) {
  const LineInputCase& c = GetParam();
  Rig rig(c.keys);
  rig.startDisplay();
  EXPECT_EQ(lineInput(rig.s(), kPrompt, c.defaultValue), c.expected);
}

// The table pins down when the shown default survives. Enter, or erasing back to the start, keeps
// it. Space as the first key gives an empty reply, a printable key replaces the default, and End
// makes it editable text. Control bytes and other extended keys change nothing. The lambda names
// each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineInputResult,
    ::testing::Values(
        LineInputCase{"EnterFirstGivesDefault", "Enter", "graph.ps", "graph.ps"},
        LineInputCase{"EnterFirstWithEmptyDefaultGivesEmpty", "Enter", "", ""},
        LineInputCase{"SpaceFirstGivesEmptyEvenWithDefault", "Space", "graph.ps", ""},
        LineInputCase{"LetterFirstReplacesDefault", "\"out.ps\" Enter", "graph.ps", "out.ps"},
        LineInputCase{"SpaceAfterTextIsKept", "\"a b\" Enter", "graph.ps", "a b"},
        LineInputCase{"EndThenTypingAppendsToDefault", "End \".bak\" Enter", "graph.ps", "graph.ps.bak"},
        LineInputCase{"BackspaceAfterEndRemovesDefaultCharacters", "End Backspace Backspace Backspace Enter",
                      "graph.ps", "graph"},
        LineInputCase{"BackspaceInTypedText", "\"abc\" Backspace \"d\" Enter", "graph.ps", "abd"},
        LineInputCase{"EscapeFirstGivesEscapeCharacter", "Esc", "graph.ps", kEsc},
        LineInputCase{"EscapeAfterTypingGivesEscapeCharacter", "\"abc\" Esc", "graph.ps", kEsc},
        LineInputCase{"EscapeAfterEndGivesEscapeCharacter", "End \"x\" Esc", "graph.ps", kEsc},
        LineInputCase{"OtherExtendedKeysAreIgnored", "Left Home \"ab\" Right Enter", "graph.ps", "ab"},
        LineInputCase{"EndWithEmptyDefaultThenTyping", "End \"x\" Enter", "", "x"},
        LineInputCase{"BackspaceAtStartChangesNothing", "Backspace Enter", "graph.ps", "graph.ps"},
        LineInputCase{"TextErasedToTheStartGivesDefault", "\"ab\" Backspace Backspace Enter", "graph.ps",
                      "graph.ps"},
        LineInputCase{"SpaceAfterErasingToTheStartGivesEmpty", "\"a\" Backspace Space", "graph.ps", ""},
        LineInputCase{"ControlBytesAreIgnored", "Tab chr 10 \"ab\" chr 7 Tab \"c\" Enter", "graph.ps", "abc"},
        LineInputCase{"ControlBytesFirstKeepTheDefault", "Tab chr 10 Enter", "graph.ps", "graph.ps"}),
    [](const ::testing::TestParamInfo<LineInputCase>& info) { return std::string(info.param.name); });

// 85 typed characters leave 80 kept, and each of the 5 refused ones adds one "tone 2000 25" line
// to the trace.
TEST(LineInput, KeepsAtMostEightyCharactersAndRefusesMoreWithTheShortTone) {
  const std::string typed(85, 'a');
  Rig rig("\"" + typed + "\" Enter");
  rig.startDisplay();
  EXPECT_EQ(lineInput(rig.s(), kPrompt, "graph.ps"), std::string(80, 'a'));
  EXPECT_EQ(countLine(rig, "tone 2000 25"), 5);
}

// Backspace with nothing to erase gives the short tone rather than the error beep, and the
// following Enter still returns the default.
TEST(LineInput, BackspaceAtTheStartSoundsTheShortToneOnly) {
  Rig rig("Backspace Enter");
  rig.startDisplay();
  lineInput(rig.s(), kPrompt, "graph.ps");
  EXPECT_EQ(countLine(rig, "tone 2000 25"), 1);
  EXPECT_EQ(countLine(rig, "beep"), 0);
}

// The cursor is moved to (1, 2) first so the final "goto 1 2" shows lineInput putting it back
// where the caller left it, after clearing its own line.
TEST(LineInput, ShowsPromptAndDefaultWithTheCursorOnItsFirstCharacter) {
  Rig rig("Enter");
  rig.startDisplay();
  rig.s().con.gotoXY(1, 2);
  lineInput(rig.s(), kPrompt, "graph.ps");
  // The field starts just after the 17-character prompt, in the narrowed window's line 1.
  EXPECT_TRUE(traceHasInOrder(rig, {"text \"output filename? \"", "clreol", "text \"graph.ps\"", "goto 18 1",
                                    "key Enter", "clreol", "goto 1 2"}))
      << rig.traceText();
}

// The first printable key clears to the end of the line before its echo, so no leftover characters
// of the shown default sit beside the typed text.
TEST(LineInput, TypingALetterFirstClearsTheShownDefault) {
  Rig rig("\"o\" Enter");
  rig.startDisplay();
  lineInput(rig.s(), kPrompt, "graph.ps");
  EXPECT_TRUE(traceHasInOrder(rig, {"text \"graph.ps\"", "key \"o\"", "clreol", "text \"o\""})) << rig.traceText();
}

// lineInput narrows the text window and changes the colour while it runs. Afterwards the window
// bounds, the cursor at (5, 3) and the attribute 0 must all be as the caller had them.
TEST(LineInput, RestoresCursorWindowAndTextAttribute) {
  Rig rig("\"abc\" Enter");
  rig.startDisplay();
  Session& s = rig.s();
  s.con.gotoXY(5, 3);
  s.con.textColor(0);
  const TextWindow before = s.con.textWindow();
  lineInput(s, "a prompt of exactly thirty ch: ", "");
  const TextWindow after = s.con.textWindow();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(s.con.whereX(), 5);
  EXPECT_EQ(s.con.whereY(), 3);
  EXPECT_EQ(s.con.textAttr(), 0);
}

TEST(LineInput, LongPromptFieldEndsAtScreenColumn79) {
  // 1 + 30 + 50 = 81 is capped at 79. The field starts in column 31; typed
  // characters are drawn up to column 78 (the last cell stays free so the
  // one-line window never scrolls the prompt away) and kept beyond it.
  const std::string prompt(30, 'p');
  const std::string typed(60, 'W');
  Rig rig("\"" + typed + "\" Enter");
  rig.startDisplay();
  Session& s = rig.s();
  s.con.gotoXY(1, 1);
  EXPECT_EQ(lineInput(s, prompt, ""), typed);
  // Only 48 of the 60 characters are drawn, one "text" line each for columns 31 to 78. The other
  // 12 are kept in the returned string, and no newline is ever written.
  EXPECT_EQ(countLine(rig, "text \"W\""), 78 - 31 + 1);
  EXPECT_EQ(countLine(rig, "newline"), 0);
}

// xorGlyph XORs a glyph into the framebuffer at the cursor cell without moving the cursor. Drawing
// it twice therefore restores the pixels exactly, which lets the same call both show and hide a
// cursor.
TEST(XorGlyph, TwiceAtTheSamePlaceLeavesTheScreenAsItWas) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.con.gotoXY(3, 1);
  s.con.write("abc");
  s.con.gotoXY(4, 1);
  const Framebuffer before = rig.fb;
  xorGlyph(s, kBlockGlyph);
  EXPECT_NE(rig.fb.pixels, before.pixels);
  EXPECT_EQ(s.con.whereX(), 4);
  xorGlyph(s, kBlockGlyph);
  EXPECT_EQ(rig.fb.pixels, before.pixels);
}

TEST(Beep, IsTheErrorChirp) {
  Rig rig;
  beep(rig.s());
  EXPECT_TRUE(traceHasInOrder(rig, {"beep"})) << rig.traceText();
}

TEST(ShowCursorAt, TogglesTheEntryGlyphOnLineOneAndLeavesTheCursorThere) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.state.entryCursorGlyph = kUnderscoreGlyph;
  const Framebuffer before = rig.fb;
  s.con.gotoXY(2, 3);
  showCursorAt(s, 7);
  EXPECT_EQ(s.con.whereX(), 7);
  EXPECT_EQ(s.con.whereY(), 1);
  EXPECT_NE(rig.fb.pixels, before.pixels);
  showCursorAt(s, 7);
  EXPECT_EQ(rig.fb.pixels, before.pixels);
}

TEST(ShowTextAndCursor, ClearsWritesFromColumnOneAndShowsTheCursor) {
  Rig rig;
  rig.startDisplay();
  Session& s = rig.s();
  s.con.gotoXY(4, 2);
  showTextAndCursor(s, "Label text", 11);
  EXPECT_TRUE(traceHasInOrder(rig, {"clear", "text \"Label text\"", "goto 11 1"})) << rig.traceText();
  EXPECT_EQ(s.con.whereX(), 11);
  EXPECT_EQ(s.con.whereY(), 1);
}

struct WriteTailCase {
  const char* name;
  int position;
  std::vector<std::string> expected;
};

void PrintTo(const WriteTailCase& c, std::ostream* os) { *os << c.name; }

class WriteTail : public ::testing::TestWithParam<WriteTailCase> {};

// Keeping only the trace from the last "goto" onward drops whatever startDisplay wrote, leaving
// writeTail's own positioning and the characters it drew.
TEST_P(WriteTail, WritesFromThePositionToTheEndOneByOne) {
  const WriteTailCase& c = GetParam();
  Rig rig;
  rig.startDisplay();
  writeTail(rig.s(), "abcd", c.position);
  std::vector<std::string> lines = traceLines(rig);
  std::vector<std::string> tail;
  bool seen = false;
  for (const auto& line : lines) {
    if (line.rfind("goto ", 0) == 0) {
      seen = true;
      tail.clear();
    }
    if (seen) tail.push_back(line);
  }
  EXPECT_EQ(tail, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, WriteTail,
    ::testing::Values(WriteTailCase{"FromTheStart", 1, {"goto 1 1", "text \"a\"", "text \"b\"", "text \"c\"", "text \"d\""}},
                      WriteTailCase{"FromTheMiddle", 3, {"goto 3 1", "text \"c\"", "text \"d\""}},
                      WriteTailCase{"LastCharacter", 4, {"goto 4 1", "text \"d\""}},
                      WriteTailCase{"JustBeyondTheText", 5, {"goto 5 1"}},
                      WriteTailCase{"FarBeyondTheText", 40, {"goto 40 1"}}),
    [](const ::testing::TestParamInfo<WriteTailCase>& info) { return std::string(info.param.name); });

// Leading blanks are skipped and a word after a blank is ignored, so "  18 points" yields 18.
TEST(ReadIntegerLine, TakesTheFirstIntegerAfterLeadingBlanks) {
  Rig rig("\"  18 points\" Enter");
  rig.startDisplay();
  int16_t v = 0;
  EXPECT_TRUE(readIntegerLine(rig.s(), v));
  EXPECT_EQ(v, 18);
}

struct BadIntegerCase {
  const char* name;
  const char* keys;
};

void PrintTo(const BadIntegerCase& c, std::ostream* os) { *os << c.name; }

class ReadIntegerLineRefuses : public ::testing::TestWithParam<BadIntegerCase> {};

// A refused line returns false and leaves the output variable untouched, so v keeps 7. "12pt" is
// refused even though it starts with digits, because no blank separates them from the letters.
TEST_P(ReadIntegerLineRefuses, LeavesTheValueAlone) {
  Rig rig(GetParam().keys);
  rig.startDisplay();
  int16_t v = 7;
  EXPECT_FALSE(readIntegerLine(rig.s(), v));
  EXPECT_EQ(v, 7);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadIntegerLineRefuses,
                         ::testing::Values(BadIntegerCase{"Empty", "Enter"}, BadIntegerCase{"BlanksOnly", "\"   \" Enter"},
                                           BadIntegerCase{"NotANumber", "\"big\" Enter"},
                                           BadIntegerCase{"NumberWithLetters", "\"12pt\" Enter"}),
                         [](const ::testing::TestParamInfo<BadIntegerCase>& info) { return std::string(info.param.name); });

// The returned line excludes the Enter, and once reading ends the text attribute is left at 0.
TEST(ReadEchoLine, TypesInWhiteAndLeavesTheAttributeBlack) {
  Rig rig("\"abc\" Enter");
  rig.startDisplay();
  Session& s = rig.s();
  s.state.graphicsStarted = true;
  EXPECT_EQ(readEchoLine(s), "abc");
  EXPECT_EQ(s.con.textAttr(), 0);
}

}  // namespace
}  // namespace tl
