// The number rules: Val's (typed answers, a document's own numbers), the
// in-range token and the wrapped token, with the inputs on which they differ.
#include "document/Numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tl {
namespace {

// failPos is 0 on success, otherwise a 1-based position: the offending character ("1x2" fails at
// 2), or one past the end when the text runs out ("" at 1, "-" at 2). "32768" fails at its last
// digit, 5. Leading spaces are skipped, but a trailing space fails.
TEST(Numbers, ParseInt16Val) {
  struct Case {
    const char* text;
    bool ok;
    int value;
    int failPos;
  };
  const Case cases[] = {
      {"18", true, 18, 0},       {"  -7", true, -7, 0},     {"+32767", true, 32767, 0},
      {"-32768", true, -32768, 0}, {"32768", false, 0, 5},  {"123456", false, 0, 6},
      {"", false, 0, 1},         {"12 ", false, 0, 3},      {"1x2", false, 0, 2},
      {"-", false, 0, 2},        {"1.5", false, 0, 2},      {"   ", false, 0, 4},
  };
  for (const Case& c : cases) {
    // v and pos are preset so each row proves both are written on every path; v is 0 after a
    // failure.
    int16_t v = 99;
    int pos = -1;
    EXPECT_EQ(parseInt16Val(c.text, v, pos), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(pos, c.failPos) << c.text;
  }
}

// "2." and ".75" are accepted. "1e" fails one past its end at 3, and the out-of-range "1e999" also
// reports one past its end, at 6.
TEST(Numbers, ParseRealVal) {
  struct Case {
    const char* text;
    bool ok;
    double value;
    int failPos;
  };
  const Case cases[] = {
      {"1.25", true, 1.25, 0}, {" -0.5", true, -0.5, 0}, {"3", true, 3, 0},     {"2.", true, 2, 0},
      {".75", true, 0.75, 0},  {"1e2", true, 100, 0},    {"1E-1", true, 0.1, 0}, {"1e", false, 0, 3},
      {"abc", false, 0, 1},    {"1.2.3", false, 0, 4},   {"", false, 0, 1},      {"7 ", false, 0, 2},
      {"1e999", false, 0, 6},  {"-", false, 0, 2},
  };
  for (const Case& c : cases) {
    double v = 99;
    int pos = -1;
    EXPECT_EQ(parseRealVal(c.text, v, pos), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(pos, c.failPos) << c.text;
  }
}

// One text through the three rules: where they agree and where they part.
TEST(Numbers, TheThreeRulesSideBySide) {
  struct Case {
    const char* text;
    std::optional<int> val;      // parseInt16Val, nothing when it fails
    std::optional<int> inRange;  // int16InRange
    int wrapped;                 // int16Wrapped
  };
  // Only parseInt16Val skips leading spaces (" 12" gives 12). int16Wrapped keeps the low 16 bits,
  // so -32769 becomes 32767 and 4294967297 = 2^32 + 1 becomes 1; it gives 0 for anything that is
  // not a plain signed digit string.
  const Case cases[] = {
      {"0", 0, 0, 0},
      {"7", 7, 7, 7},
      {"1234", 1234, 1234, 1234},
      {"0042", 42, 42, 42},
      {"9999", 9999, 9999, 9999},
      {"12345", 12345, 12345, 12345},
      {"32767", 32767, 32767, 32767},
      {"-32768", -32768, -32768, -32768},
      {"+12", 12, 12, 12},
      {"32768", std::nullopt, std::nullopt, -32768},
      {"-32769", std::nullopt, std::nullopt, 32767},
      {"65536", std::nullopt, std::nullopt, 0},
      {"70000", std::nullopt, std::nullopt, 4464},
      {"-70000", std::nullopt, std::nullopt, -4464},
      {"4294967297", std::nullopt, std::nullopt, 1},
      {" 12", 12, std::nullopt, 0},
      {"12 ", std::nullopt, std::nullopt, 0},
      {"", std::nullopt, std::nullopt, 0},
      {"-", std::nullopt, std::nullopt, 0},
      {"1a", std::nullopt, std::nullopt, 0},
      {"12:4", std::nullopt, std::nullopt, 0},  // ':' is the byte after '9'
      {"1/34", std::nullopt, std::nullopt, 0},  // '/' is the byte before '0'
      {"1.5", std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    int16_t v = 99;
    int pos = -1;
    const bool ok = parseInt16Val(c.text, v, pos);
    // A failed parse is mapped to nullopt so that all three rules compare alike.
    EXPECT_EQ(ok ? std::optional<int>(v) : std::nullopt, c.val) << "Val " << c.text;
    const std::optional<int16_t> r = int16InRange(c.text);
    EXPECT_EQ(r ? std::optional<int>(*r) : std::nullopt, c.inRange) << "in range " << c.text;
    EXPECT_EQ(int16Wrapped(c.text), c.wrapped) << "wrapped " << c.text;
  }
}

}  // namespace
}  // namespace tl
