// The window's key table: SDL key presses as the bytes a PC keyboard gives,
// and typed text as Latin-1 bytes.
#include "platform/window/KeyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tl {
namespace {

using Bytes = std::vector<uint8_t>;

// mod is an int so that combined flags such as KMOD_LCTRL | KMOD_LALT can be written. It is
// narrowed to uint16_t when passed.
struct KeyCase {
  const char* what;
  SDL_Keycode key;
  int mod;
  Bytes bytes;
};

// Extended keys come as 0 followed by a code, and plain control keys as one byte. An empty list
// means dosKeyBytes gives nothing and leaves the key to text input. Worked: F1 gives 59, Shift-F1
// gives 84 (25 above it), Ctrl-A gives 1 and Ctrl-Z 26. Shift leaves Up unchanged. Keypad keys
// without Num Lock act as the navigation keys, and with Num Lock give nothing. Ctrl with Alt gives
// nothing, so AltGr typing is not taken as a Ctrl key.
const KeyCase kKeyCases[] = {
    {"F1", SDLK_F1, KMOD_NONE, {0, 59}},
    {"F2", SDLK_F2, KMOD_NONE, {0, 60}},
    {"F5", SDLK_F5, KMOD_NONE, {0, 63}},
    {"F9", SDLK_F9, KMOD_NONE, {0, 67}},
    {"F10", SDLK_F10, KMOD_NONE, {0, 68}},
    {"F10 with Num Lock", SDLK_F10, KMOD_NUM, {0, 68}},
    {"Shift-F1", SDLK_F1, KMOD_LSHIFT, {0, 84}},
    {"Ctrl-F10", SDLK_F10, KMOD_RCTRL, {0, 103}},
    {"Alt-F2", SDLK_F2, KMOD_LALT, {0, 105}},
    {"F11 is no PC key", SDLK_F11, KMOD_NONE, {}},
    {"Home", SDLK_HOME, KMOD_NONE, {0, 71}},
    {"Up", SDLK_UP, KMOD_NONE, {0, 72}},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, {0, 73}},
    {"Left", SDLK_LEFT, KMOD_NONE, {0, 75}},
    {"Right", SDLK_RIGHT, KMOD_NONE, {0, 77}},
    {"End", SDLK_END, KMOD_NONE, {0, 79}},
    {"Down", SDLK_DOWN, KMOD_NONE, {0, 80}},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
    {"Ins", SDLK_INSERT, KMOD_NONE, {0, 82}},
    {"Del", SDLK_DELETE, KMOD_NONE, {0, 83}},
    {"Shift-Up is Up", SDLK_UP, KMOD_LSHIFT, {0, 72}},
    {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, {0, 115}},
    {"Ctrl-Right", SDLK_RIGHT, KMOD_RCTRL, {0, 116}},
    {"Ctrl-End", SDLK_END, KMOD_LCTRL, {0, 117}},
    {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, {0, 119}},
    {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, {0, 118}},
    {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, {0, 132}},
    {"Enter", SDLK_RETURN, KMOD_NONE, {13}},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {13}},
    {"keypad Enter without Num Lock", SDLK_KP_ENTER, KMOD_NONE, {13}},
    {"Escape", SDLK_ESCAPE, KMOD_NONE, {27}},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {8}},
    {"Ctrl-Backspace", SDLK_BACKSPACE, KMOD_LCTRL, {127}},
    {"Tab", SDLK_TAB, KMOD_NONE, {9}},
    {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, {0, 15}},
    {"keypad 8 without Num Lock is Up", SDLK_KP_8, KMOD_NONE, {0, 72}},
    {"keypad 4 without Num Lock is Left", SDLK_KP_4, KMOD_NONE, {0, 75}},
    {"keypad 6 with Ctrl is Ctrl-Right", SDLK_KP_6, KMOD_LCTRL, {0, 116}},
    {"keypad 7 without Num Lock is Home", SDLK_KP_7, KMOD_NONE, {0, 71}},
    {"keypad 1 without Num Lock is End", SDLK_KP_1, KMOD_NONE, {0, 79}},
    {"keypad 0 without Num Lock is Ins", SDLK_KP_0, KMOD_NONE, {0, 82}},
    {"keypad point without Num Lock is Del", SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
    {"keypad 8 with Num Lock types a digit", SDLK_KP_8, KMOD_NUM, {}},
    {"keypad 5 moves nothing", SDLK_KP_5, KMOD_NONE, {}},
    {"a letter comes as text", SDLK_a, KMOD_NONE, {}},
    {"a shifted letter comes as text", SDLK_q, KMOD_LSHIFT, {}},
    {"the space comes as text", SDLK_SPACE, KMOD_NONE, {}},
    {"Ctrl-A", SDLK_a, KMOD_LCTRL, {1}},
    {"Ctrl-Z", SDLK_z, KMOD_RCTRL, {26}},
    {"AltGr (Ctrl-Alt) types text", SDLK_q, KMOD_LCTRL | KMOD_LALT, {}},
    {"a lone Shift", SDLK_LSHIFT, KMOD_LSHIFT, {}},
};

TEST(KeyMap, PcKeysGiveTheirDosBytes) {
  for (const auto& c : kKeyCases) {
    EXPECT_EQ(dosKeyBytes(c.key, static_cast<uint16_t>(c.mod)), c.bytes) << c.what;
  }
}

// The input is UTF-8 as typed text arrives; the expected output holds only bytes that stand for
// Latin-1 characters.
struct TextCase {
  const char* what;
  std::string utf8;
  Bytes latin1;
};

// Two-byte sequences led by C2 or C3 map to single bytes A0 to FF. ASCII and C1 controls are
// dropped. A bad or cut byte is dropped alone, and the valid character after it is kept. Literals
// such as "\xC3" "b" are split because "\xC3b" would read as one hex escape.
const TextCase kTextCases[] = {
    {"plain ASCII", "aZ 9~", {'a', 'Z', ' ', '9', '~'}},
    {"e acute", "\xC3\xA9", {0xE9}},
    {"the last Latin-1 letter", "\xC3\xBF", {0xFF}},
    {"the no-break space", "\xC2\xA0", {0xA0}},
    {"a mixed word", "H\xC3\xA9llo", {'H', 0xE9, 'l', 'l', 'o'}},
    {"the euro sign is not Latin-1", "\xE2\x82\xAC", {}},
    {"an emoji is dropped, its neighbours kept", "a\xF0\x9F\x98\x80" "b", {'a', 'b'}},
    {"control characters are dropped", "\r\t\x1B\x7F", {}},
    {"C1 controls are dropped", "\xC2\x85", {}},
    {"an overlong slash is refused", "\xC0\xAF", {}},
    {"a cut sequence at the end", "a\xC3", {'a'}},
    {"a cut sequence before ASCII", "\xC3" "b", {'b'}},
    {"a stray continuation byte", "\x80x", {'x'}},
    {"an invalid lead byte", "\xFFy", {'y'}},
    {"nothing", "", {}},
};

TEST(KeyMap, TypedTextBecomesLatin1Bytes) {
  for (const auto& c : kTextCases) {
    EXPECT_EQ(latin1FromUtf8(c.utf8), c.latin1) << c.what;
  }
}

// Characters beyond Latin-1 are counted for the error tone; malformed bytes
// and Latin-1 characters are not.
TEST(KeyMap, CharactersBeyondLatin1AreCounted) {
  struct Case {
    const char* utf8;
    int beyond;
  };
  // Only sequences that are well formed yet above FF count. A two-byte sequence led by a byte past
  // C3 counts once, and each three- or four-byte one counts once. An overlong, stray, invalid or
  // cut sequence counts nothing.
  const Case cases[] = {{"abc", 0}, {"\xC3\xA9\xC2\xB0", 0}, {"\xCE\xBB", 1}, {"a\xE2\x82\xAC" "b\xF0\x9F\x98\x80", 2},
                        {"\xC0\xAF\x80\xFF", 0}, {"\xE2\x82", 0}};
  for (const Case& c : cases) EXPECT_EQ(charactersBeyondLatin1(c.utf8), c.beyond) << c.utf8;
}

// A name that is already valid UTF-8 is kept unchanged. Any other name is taken as Latin-1 and
// each byte encoded. A lone FF is not valid UTF-8, so it becomes the two bytes C3 BF.
TEST(KeyMap, TitleNamesAreUtf8) {
  EXPECT_EQ(utf8FromName("orrery.lip"), "orrery.lip");
  // Already UTF-8 (a name from the command line): kept.
  EXPECT_EQ(utf8FromName("gr\xC3\xA4" "f.ps"), "gr\xC3\xA4" "f.ps");
  // Latin-1 bytes typed at a prompt: converted.
  EXPECT_EQ(utf8FromName("gr\xE4" "f.ps"), "gr\xC3\xA4" "f.ps");
  EXPECT_EQ(utf8FromName("\xFF"), "\xC3\xBF");
}

}  // namespace
}  // namespace tl
