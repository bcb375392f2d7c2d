// Trace lines and their quoting, in memory and in a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "platform/Trace.h"

namespace tl {
namespace {

// One row: the input bytes and the exact quoted form expected.
struct QuoteCase {
  std::string in;
  const char* out;
};

class TraceQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(TraceQuote, UsesCEscapes) { EXPECT_EQ(Trace::quote(GetParam().in), GetParam().out); }

// Quoting wraps in double quotes, escapes '"' and '\\', writes CR and LF as \r and \n, and writes
// every other byte below 32 or from 127 up as \x with two uppercase hex digits; space and '~' pass
// unchanged. The NUL row is built as a std::string of length 1 so the byte is not cut off.
INSTANTIATE_TEST_SUITE_P(All, TraceQuote,
                         ::testing::Values(QuoteCase{"", "\"\""}, QuoteCase{"F1 new", "\"F1 new\""},
                                           QuoteCase{"a\"b", "\"a\\\"b\""}, QuoteCase{"a\\b", "\"a\\\\b\""},
                                           QuoteCase{"\r\n", "\"\\r\\n\""}, QuoteCase{"\t", "\"\\x09\""},
                                           QuoteCase{std::string(1, '\0'), "\"\\x00\""},
                                           QuoteCase{"\x1b", "\"\\x1B\""}, QuoteCase{"\x7f", "\"\\x7F\""},
                                           QuoteCase{"\xdb\xff", "\"\\xDB\\xFF\""},
                                           QuoteCase{" ~", "\" ~\""}));

// Each call adds one line in call order; text is quoted, while key names are written as given,
// already quoted or not.
TEST(Trace, WritesOneLinePerEvent) {
  Trace t;
  t.captureInMemory(true);
  t.text("name? ");
  t.newline();
  t.clear();
  t.clreol();
  t.gotoXY(3, 2);
  t.key("F1");
  t.key("\"q\"");
  t.beep();
  t.tone(2000, 25);
  t.delay(500);
  t.exit(0);
  EXPECT_EQ(t.captured(),
            "text \"name? \"\nnewline\nclear\nclreol\ngoto 3 2\nkey F1\nkey \"q\"\nbeep\ntone 2000 25\n"
            "delay 500\nexit 0\n");
}

TEST(Trace, FileHoldsTheSameLinesAndClosesCleanly) {
  std::string path = test::tempDir() + "/trace.txt";
  Trace t;
  ASSERT_TRUE(t.open(path));
  t.text("a\"b");
  t.exit(3);
  EXPECT_TRUE(t.close());
  EXPECT_EQ(test::readFile(path), "text \"a\\\"b\"\nexit 3\n");
}

// The file is read while the Trace is still open: each line must already be in the file after its
// call, not only after close.
TEST(Trace, FileLinesAreOutBeforeTheEnd) {
  std::string path = test::tempDir() + "/trace.txt";
  Trace t;
  ASSERT_TRUE(t.open(path));
  t.key("Esc");
  EXPECT_EQ(test::readFile(path), "key Esc\n");
}

// After a failed open, close still reports success.
TEST(Trace, CannotOpenAMissingFolder) {
  Trace t;
  EXPECT_FALSE(t.open(test::tempDir() + "/no/such/dir/trace.txt"));
  EXPECT_TRUE(t.close());
}

// Opening /dev/full succeeds; the lost text must show up as close returning false.
TEST(Trace, AFullDiskIsReportedAtClose) {
  if (std::FILE* probe = std::fopen("/dev/full", "wb")) {
    std::fclose(probe);
  } else {
    GTEST_SKIP() << "no /dev/full";
  }
  Trace t;
  ASSERT_TRUE(t.open("/dev/full"));
  t.text("lost");
  EXPECT_FALSE(t.close());
}

}  // namespace
}  // namespace tl
