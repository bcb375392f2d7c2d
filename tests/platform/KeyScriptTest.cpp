// Key script parsing: every token kind, comments, quoting, timing directives
// and the errors of bad scripts; key names as the trace writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyScript.h"

namespace tl {
namespace {

using Bytes = std::vector<uint8_t>;

// Parses a script that must be valid. On failure the parser's error text is recorded and an empty
// KeyScript is returned, so later checks fail on content instead of dereferencing an empty
// optional.
KeyScript parseOk(std::string_view text) {
  std::string error;
  auto s = parseKeyScript(text, error);
  EXPECT_TRUE(s.has_value()) << error;
  return s ? *s : KeyScript{};
}

// Reduces a parsed script to its key bytes alone, dropping timing, shots and mouse data, so token
// rows compare only what each token types.
std::vector<Bytes> bytesOf(const KeyScript& s) {
  std::vector<Bytes> out;
  for (const auto& k : s.keys) out.push_back(k.bytes);
  return out;
}

// One table row: a script and the bytes of the keys it should give, one inner vector per key; an
// extended key is two bytes, 0 and then the scan code, as in the F1 row {0, 59}.
struct TokenCase {
  const char* script;
  std::vector<Bytes> keys;
};

class KeyScriptTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(KeyScriptTokens, GiveTheirKeyBytes) {
  const auto& c = GetParam();
  // The script is streamed into the failure message so a failing row names itself.
  EXPECT_EQ(bytesOf(parseOk(c.script)), c.keys) << c.script;
}

// Rows cover key names, case-insensitive names ("enter ESC f2"), bare characters, quoted and
// unquoted UTF-8, bytes that are not well-formed UTF-8, escapes inside quotes, an empty quote
// giving no key, a '#' comment running to the line end even past a quote, chr values at both ends
// of the byte range, and CR, LF and tab as separators.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, KeyScriptTokens,
    ::testing::Values(
        TokenCase{"F1 F10", {{0, 59}, {0, 68}}},
        TokenCase{"Home End PgUp PgDn", {{0, 71}, {0, 79}, {0, 73}, {0, 81}}},
        TokenCase{"Up Down Left Right", {{0, 72}, {0, 80}, {0, 75}, {0, 77}}},
        TokenCase{"Ins Del", {{0, 82}, {0, 83}}},
        TokenCase{"Ctrl-Left Ctrl-Right Ctrl-End Ctrl-Home", {{0, 115}, {0, 116}, {0, 117}, {0, 119}}},
        TokenCase{"Enter Esc Backspace Tab Space", {{13}, {27}, {8}, {9}, {32}}},
        TokenCase{"enter ESC f2", {{13}, {27}, {0, 60}}},
        TokenCase{"q Q 5 ;", {{'q'}, {'Q'}, {'5'}, {';'}}},
        // Texts in UTF-8: a character up to U+00FF is one key, its Latin-1 byte.
        TokenCase{"\"\xC3\xA9\xC2\xB0\"", {{0xE9}, {0xB0}}},
        TokenCase{"\"Z\xC3\xBCrich \xC2\xBD\"", {{'Z'}, {0xFC}, {'r'}, {'i'}, {'c'}, {'h'}, {' '}, {0xBD}}},
        TokenCase{"\xC3\xA9 \xC2\xB1", {{0xE9}, {0xB1}}},
        // Other bytes stay keys as they are: Latin-1 bytes, a character beyond
        // Latin-1 (lambda), a cut sequence, an overlong form.
        TokenCase{"\"\xE9t\xE9\"", {{0xE9}, {'t'}, {0xE9}}},
        TokenCase{"\"\xCE\xBB\"", {{0xCE}, {0xBB}}},
        TokenCase{"\"a\xC3\"", {{'a'}, {0xC3}}},
        TokenCase{"\"\xC1\xA9\"", {{0xC1}, {0xA9}}},
        TokenCase{"\"ab c\"", {{'a'}, {'b'}, {' '}, {'c'}}},
        TokenCase{R"("say \"hi\" \\ C:\dir")",
                  {{'s'}, {'a'}, {'y'}, {' '}, {'"'}, {'h'}, {'i'}, {'"'}, {' '}, {'\\'}, {' '},
                   {'C'}, {':'}, {'\\'}, {'d'}, {'i'}, {'r'}}},
        TokenCase{"\"\"", {}},
        TokenCase{"\"#x\" # a comment \"q\"\nF3", {{'#'}, {'x'}, {0, 61}}},
        TokenCase{"chr 0 chr 255 chr 13", {{0}, {255}, {13}}},
        TokenCase{"Close", {{0, 255}}},
        TokenCase{"\r\n\tF1\r\n  a\r\n", {{0, 59}, {'a'}}}));

// Trace: "a" comes before any gap directive and keeps 200, the default this test expects; "gap 0"
// then covers b and both keys of the quoted "cd"; "gap 50" covers only e.
TEST(KeyScript, GapAppliesFromItsPlaceOn) {
  auto s = parseOk("a gap 0 b \"cd\" gap 50 e");
  ASSERT_EQ(s.keys.size(), 5u);
  EXPECT_EQ(s.keys[0].gapMs, 200);
  EXPECT_EQ(s.keys[1].gapMs, 0);
  EXPECT_EQ(s.keys[2].gapMs, 0);
  EXPECT_EQ(s.keys[3].gapMs, 0);
  EXPECT_EQ(s.keys[4].gapMs, 50);
}

// Two waits in a row add up (300 + 200 = 500) and land only on the first key after them, "a"; "b"
// from the same quote and "c" get no wait.
TEST(KeyScript, WaitAddsToTheNextKeyOnly) {
  auto s = parseOk("wait 300 wait 200 \"ab\" c");
  ASSERT_EQ(s.keys.size(), 3u);
  EXPECT_EQ(s.keys[0].waitMs, 500);
  EXPECT_EQ(s.keys[1].waitMs, 0);
  EXPECT_EQ(s.keys[2].waitMs, 0);
}

// Shots attach to the next key in script order: one.png to F1, and both shots written before Enter
// go to it; a shot with no key after it goes to shotsAtEnd. A quoted file name may hold a space.
TEST(KeyScript, ShotsBelongToTheNextKeyOrTheEnd) {
  auto s = parseOk("shot one.png F1 shot \"two words.png\" shot three.png Enter shot end.png");
  ASSERT_EQ(s.keys.size(), 2u);
  EXPECT_EQ(s.keys[0].shotsBefore, std::vector<std::string>{"one.png"});
  EXPECT_EQ(s.keys[1].shotsBefore, (std::vector<std::string>{"two words.png", "three.png"}));
  EXPECT_EQ(s.shotsAtEnd, std::vector<std::string>{"end.png"});
}

// reasonPart is a fragment the error must contain; some rows include "line N:" to pin the reported
// line number.
struct BadCase {
  const char* script;
  const char* reasonPart;
};

class KeyScriptErrors : public ::testing::TestWithParam<BadCase> {};

// A bad script must give no result, an error containing the expected fragment, and an error on one
// line with no newline in it.
TEST_P(KeyScriptErrors, AreRefusedWithTheLineAndReason) {
  std::string error;
  EXPECT_FALSE(parseKeyScript(GetParam().script, error).has_value()) << GetParam().script;
  EXPECT_NE(error.find(GetParam().reasonPart), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Bad, KeyScriptErrors,
    ::testing::Values(BadCase{"F1\nF11", "line 2: unknown key 'F11'"}, BadCase{"Enterr", "unknown key"},
                      BadCase{"a \"open", "line 1: quoted text is not closed"}, BadCase{"chr 256", "0 to 255"},
                      BadCase{"chr -1", "chr"}, BadCase{"chr x", "chr"}, BadCase{"chr", "needs a value"},
                      BadCase{"gap -5", "gap"}, BadCase{"gap 1e3", "gap"}, BadCase{"wait 99999999999", "wait"},
                      BadCase{"gap \"5\"", "number"}, BadCase{"a\n\nshot", "line 3: 'shot' needs a value"},
                      BadCase{"shot \"\"", "file name"}, BadCase{"click 5", "'click' needs 2 numbers"},
                      BadCase{"click -1 5", "from 0 to 32767"}, BadCase{"dblclick 5 \"6\"", "dblclick"},
                      BadCase{"drag 1 2 3", "needs 4 numbers"}, BadCase{"drag 1 2 3 40000", "32767"},
                      BadCase{"wheel 0 10 10", "other than 0"}, BadCase{"wheel 101 10 10", "-100 to 100"},
                      BadCase{"F1\nwheel 1 x 10", "line 2: 'wheel'"}));

// Mouse tokens become entries in keys beside the keyboard keys, with empty bytes, and gap, wait
// and shot apply to them just as to keys. Keywords match case-insensitively ("WHEEL"). In the
// script the wheel's notch count (-2) comes before its pointer (639 5); mouseName reverses that
// order.
TEST(KeyScript, MouseTokensTakeTheirPlaceAmongTheKeys) {
  const KeyScript s = parseOk("a gap 0 click 10 20 wait 5 dblclick 0 479 shot m.png drag 1 2 3 4 WHEEL -2 639 5 b");
  ASSERT_EQ(s.keys.size(), 6u);
  EXPECT_FALSE(s.keys[0].mouse.has_value());
  EXPECT_EQ(s.keys[1].mouse, (MouseEvent{MouseKind::Click, 10, 20}));
  EXPECT_EQ(s.keys[1].gapMs, 0);
  EXPECT_EQ(s.keys[2].mouse, (MouseEvent{MouseKind::DoubleClick, 0, 479}));
  EXPECT_EQ(s.keys[2].waitMs, 5);
  EXPECT_EQ(s.keys[3].mouse, (MouseEvent{MouseKind::Drag, 1, 2, 3, 4}));
  EXPECT_EQ(s.keys[3].shotsBefore, std::vector<std::string>{"m.png"});
  MouseEvent wheel{MouseKind::Wheel, 639, 5};
  wheel.notches = -2;
  EXPECT_EQ(s.keys[4].mouse, wheel);
  EXPECT_TRUE(s.keys[3].bytes.empty());
  EXPECT_EQ(s.keys[5].bytes, Bytes{'b'});
  // The trace's names: the pointer first, then a wheel's notches.
  EXPECT_EQ(mouseName(*s.keys[1].mouse), "click 10 20");
  EXPECT_EQ(mouseName(*s.keys[2].mouse), "dblclick 0 479");
  EXPECT_EQ(mouseName(*s.keys[3].mouse), "drag 1 2 3 4");
  EXPECT_EQ(mouseName(*s.keys[4].mouse), "wheel 639 5 -2");
}

// Name lookup ignores case ("ctrl-home"); Enter has no scan code since it is a one-byte key, and
// scan code 1 has no name.
TEST(KeyScript, ScanCodesAndNamesGoBothWays) {
  EXPECT_EQ(scanCodeForName("F1"), 59);
  EXPECT_EQ(scanCodeForName("ctrl-home"), 119);
  EXPECT_FALSE(scanCodeForName("Enter").has_value());
  EXPECT_EQ(nameForScanCode(81), "PgDn");
  EXPECT_FALSE(nameForScanCode(1).has_value());
}

struct NameCase {
  Bytes bytes;
  const char* name;
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

// keyName writes a key as a script token: named keys by name, printable characters quoted with '"'
// and '\\' escaped, other single bytes as "chr N", and an unnamed extended key as two chr tokens.
TEST_P(KeyNames, AreThoseOfTheScriptTokens) { EXPECT_EQ(keyName(GetParam().bytes), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(All, KeyNames,
                         ::testing::Values(NameCase{{0, 59}, "F1"}, NameCase{{0, 117}, "Ctrl-End"},
                                           NameCase{{0, 99}, "chr 0 chr 99"}, NameCase{{0}, "chr 0"},
                                           NameCase{{13}, "Enter"}, NameCase{{27}, "Esc"},
                                           NameCase{{8}, "Backspace"}, NameCase{{9}, "Tab"},
                                           NameCase{{32}, "Space"}, NameCase{{'q'}, "\"q\""},
                                           NameCase{{'"'}, "\"\\\"\""}, NameCase{{'\\'}, "\"\\\\\""},
                                           NameCase{{1}, "chr 1"}, NameCase{{127}, "chr 127"},
                                           NameCase{{200}, "chr 200"}));

// Every name the trace writes parses back to the same key.
TEST(KeyScript, TraceNamesParseBack) {
  // Each byte from 1 to 255 is tried as a one-byte key; its name must parse back to exactly that
  // one key.
  for (int b = 1; b < 256; ++b) {
    Bytes key{static_cast<uint8_t>(b)};
    EXPECT_EQ(bytesOf(parseOk(keyName(key))), std::vector<Bytes>{key}) << b;
  }
  // A sample of extended keys, the Ctrl ones included, must also parse back to the same two bytes.
  for (uint8_t scan : {59, 68, 71, 83, 115, 119}) {
    Bytes key{0, scan};
    EXPECT_EQ(bytesOf(parseOk(keyName(key))), std::vector<Bytes>{key});
  }
}

}  // namespace
}  // namespace tl
