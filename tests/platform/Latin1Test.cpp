// Latin-1 and UTF-8: the decoder, label text bytes as UTF-8, and file names
// between the console (Latin-1) and the file system (UTF-8).
#include "platform/Latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace tl {
namespace {

TEST(Utf8, DecodesWellFormedCharactersOnly) {
  struct Case {
    const char* text;
    uint32_t code;
    size_t length;  // 0: refused
  };
  const Case cases[] = {
      {"A", 'A', 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xC2\xA0", 0xA0, 2},
      {"\xCE\xBB", 0x3BB, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xC0\xAF", 0, 0},          // overlong slash
      {"\xE0\x80\xAF", 0, 0},      // overlong slash
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
      {"\xC3", 0, 0},              // cut short
      {"\xC3(", 0, 0},
      {"\x80", 0, 0},              // a stray continuation byte
      {"\xFF", 0, 0},
  };
  for (const Case& c : cases) {
    const auto got = decodeUtf8(c.text, 0);
    if (c.length == 0) {
      EXPECT_FALSE(got.has_value()) << c.text;
    } else {
      ASSERT_TRUE(got.has_value()) << c.text;
      EXPECT_EQ(got->code, c.code);
      EXPECT_EQ(got->length, c.length);
    }
  }
  EXPECT_FALSE(decodeUtf8("", 0).has_value());
}

TEST(FileNames, TypedLatin1NamesBecomeUtf8) {
  EXPECT_EQ(fileNameFromTyped("orrery.lip"), "orrery.lip");
  EXPECT_EQ(fileNameFromTyped("Z\xFCrich.ps"), "Z\xC3\xBCrich.ps");
  EXPECT_EQ(fileNameFromTyped("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
  EXPECT_EQ(fileNameFromTyped(""), "");
}

TEST(FileNames, ShownInLatin1OrWithAQuestionMark) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {
      {"orrery.lip", "orrery.lip"},
      {"Z\xC3\xBCrich.ps", "Z\xFCrich.ps"},       // UTF-8 u dieresis shown as its Latin-1 byte
      {"\xCE\xBB-graph.ps", "?-graph.ps"},        // lambda: one character, one '?'
      {"a\xF0\x9F\x98\x80.ps", "a?.ps"},
      {"Z\xFCrich.ps", "Z?rich.ps"},              // a byte that is not UTF-8
      {"a\nb\x1B" "c", "a?b?c"},                  // control characters would move the console
      {"\xC2\x85x", "?x"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownFileName(c.name), c.shown) << c.name;
  // What can be shown and typed again leads back to the same name.
  EXPECT_EQ(fileNameFromTyped(shownFileName("Z\xC3\xBCrich \xC2\xB0.ps")), "Z\xC3\xBCrich \xC2\xB0.ps");
}

}  // namespace
}  // namespace tl
