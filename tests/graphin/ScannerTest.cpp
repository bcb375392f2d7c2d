// Token rules of the graph scanner: token boundaries and where the scan
// position stands after each read, quotes, parenthesised strings, backward
// reads, the marker search, and reads at the edges of the block.
#include "graphin/Scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/GraphBuffer.h"

namespace tl {
namespace {

// Fills a fresh buffer with the bytes. The tests read the first byte at position 1 and treat the
// bytes after the data as spare bytes that end a token.
GraphBuffer bufferOf(std::string_view data) {
  GraphBuffer g;
  g.fill(data);
  return g;
}

// One expected read: the token text, the position of its first byte, and scanPos afterward.
// scanPos sits one past the byte that ended the token: for "MAP 100,200;" MAP spans 1..3, the
// blank at 4 ends it, so scanPos is 5.
struct TokenRead {
  std::string token;
  uint16_t tokenStart;
  uint16_t scanPosAfter;
};

// A named byte string with the reads expected from it in order; the name becomes the gtest case
// name.
struct TokenCase {
  const char* name;
  std::string data;
  std::vector<TokenRead> reads;
};

class NextTokenTable : public ::testing::TestWithParam<TokenCase> {};

// Every listed read must leave endOfData false. One extra call past them must set it and must not
// touch the token string.
TEST_P(NextTokenTable, ReadsTokensAndLeavesScanPosBehindTheEndingByte) {
  const TokenCase& c = GetParam();
  GraphBuffer g = bufferOf(c.data);
  std::string tok;
  for (size_t i = 0; i < c.reads.size(); ++i) {
    nextToken(g, tok);
    ASSERT_FALSE(g.endOfData) << "read " << i;
    EXPECT_EQ(tok, c.reads[i].token) << "read " << i;
    EXPECT_EQ(g.tokenStart, c.reads[i].tokenStart) << "read " << i;
    EXPECT_EQ(g.scanPos, c.reads[i].scanPosAfter) << "read " << i;
  }
  const std::string before = tok;
  nextToken(g, tok);
  EXPECT_TRUE(g.endOfData);
  EXPECT_EQ(tok, before) << "the result is left untouched at the end of the data";
}

// In "A \x0b" "B" the vertical tab at 3 is neither a delimiter nor a token byte, so it yields an
// empty token and is consumed (scanPos 4); B at 4 is ended by the spare byte at 5, giving 6. In
// the delimiter-run case the six leading delimiters are skipped, A at 7 ends on the comma at 8,
// the second comma at 9 is skipped, and B starts at 10.
INSTANTIATE_TEST_SUITE_P(
    Scanner, NextTokenTable,
    ::testing::Values(
        TokenCase{"LipsCommand", "MAP 100,200;", {{"MAP", 1, 5}, {"100", 5, 9}, {"200", 9, 13}}},
        TokenCase{"DelimiterRunSkippedOnlyBeforeAToken", " \t,;\r\nA,,B", {{"A", 7, 9}, {"B", 10, 12}}},
        TokenCase{"FormFeedIsADelimiter", "A\fB", {{"A", 1, 3}, {"B", 3, 5}}},
        TokenCase{"QuoteEndsARunAndIsConsumed", "ab\"cd", {{"ab", 1, 4}, {"cd", 4, 7}}},
        TokenCase{"SingleQuoteToo", "TEXT'x'", {{"TEXT", 1, 6}, {"x", 6, 8}}},
        TokenCase{"VerticalTabGivesAnEmptyToken", "A \x0b" "B", {{"A", 1, 3}, {"", 3, 4}, {"B", 4, 6}}},
        TokenCase{"EscapeByteGivesAnEmptyToken", "\x1b" "A", {{"", 1, 2}, {"A", 2, 4}}},
        TokenCase{"TildeIsNoTokenCharacter", "a~b", {{"a", 1, 3}, {"b", 3, 5}}},
        TokenCase{"HighByteEndsAToken", "ab\xb0" "cd", {{"ab", 1, 4}, {"cd", 4, 7}}},
        TokenCase{"BracketsAndPercentAreTokenCharacters", "(O] %!PS-Adobe", {{"(O]", 1, 5}, {"%!PS-Adobe", 5, 16}}},
        TokenCase{"CrLfLeavesTheLfAsNextPosition", "EXIT;\r\n", {{"EXIT", 1, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A buffer holding only delimiters runs out during the skip before any token starts, so the
// caller's string keeps its old value.
TEST(Scanner, OnlyDelimitersEndAtOnce) {
  GraphBuffer g = bufferOf(" ,;\r\n\t\f");
  std::string tok = "kept";
  nextToken(g, tok);
  EXPECT_TRUE(g.endOfData);
  EXPECT_EQ(tok, "kept");
}

// A buffer filled with nothing and one never filled behave alike: the first read reports the end
// and tok is left as it was.
TEST(Scanner, EmptyAndUnloadedBuffersEndAtOnce) {
  std::string tok = "kept";
  GraphBuffer empty = bufferOf("");
  nextToken(empty, tok);
  EXPECT_TRUE(empty.endOfData);
  GraphBuffer none;
  nextToken(none, tok);
  EXPECT_TRUE(none.endOfData);
  EXPECT_EQ(tok, "kept");
}

// Any scanPos past the block, up to the largest uint16_t, ends the data at once and leaves tok
// unchanged.
TEST(Scanner, ScanPosBeyondTheBlockEndsTheData) {
  GraphBuffer g = bufferOf("abc");
  std::string tok = "kept";
  for (uint16_t start : {uint16_t{14}, uint16_t{200}, uint16_t{65535}}) {
    g.scanPos = start;
    nextToken(g, tok);
    EXPECT_TRUE(g.endOfData) << start;
    EXPECT_EQ(tok, "kept");
  }
}

// The 100 x's fill 1..100 and the blank at 101 ends them, so scanPos is 102 although only 80
// characters are kept; the next read starts cleanly at y.
TEST(Scanner, LongTokenIsCutTo80ButConsumedWhole) {
  const std::string run(100, 'x');
  GraphBuffer g = bufferOf(run + " y");
  std::string tok;
  nextToken(g, tok);
  EXPECT_EQ(tok, std::string(80, 'x'));
  EXPECT_EQ(g.scanPos, 102);
  nextToken(g, tok);
  EXPECT_EQ(tok, "y");
}

// EXIT fills 1..4 and the spare byte at 5 ends it, so scanPos becomes 6 and the next read finds
// nothing more.
TEST(Scanner, TokenRunningIntoTheSpareBytesStops) {
  // A token that ends the file is ended by the first spare byte.
  GraphBuffer g = bufferOf("EXIT");
  std::string tok;
  nextToken(g, tok);
  EXPECT_EQ(tok, "EXIT");
  EXPECT_EQ(g.scanPos, 6);
  nextToken(g, tok);
  EXPECT_TRUE(g.endOfData);
}

// Expected result of readQuoted from the buffer's starting position, where each case places the
// opening quote: the text, scanPos afterward, and endOfData.
struct QuotedCase {
  const char* name;
  std::string data;
  std::string text;
  uint16_t scanPosAfter;
  bool endOfData;
};

class ReadQuotedTable : public ::testing::TestWithParam<QuotedCase> {};

// endOfData is set beforehand so the cases show readQuoted clearing it when a partner quote is
// found and setting it when none is.
TEST_P(ReadQuotedTable, ReadsToThePartnerQuote) {
  const QuotedCase& c = GetParam();
  GraphBuffer g = bufferOf(c.data);
  g.endOfData = true;
  std::string text = "old";
  readQuoted(g, text);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(g.scanPos, c.scanPosAfter);
  EXPECT_EQ(g.endOfData, c.endOfData);
}

// For "\"Peak A\";" the quote at 1 opens, the text fills 2..7, the partner quote at 8 is consumed
// and scanPos is 9. In "\"\"x\"y" the byte after the opening quote is taken as text even though it
// is a quote, so the text runs to the quote at 4. Without a partner, scanPos lands one past the
// data (5 for four bytes) and endOfData is set.
INSTANTIATE_TEST_SUITE_P(
    Scanner, ReadQuotedTable,
    ::testing::Values(QuotedCase{"DoubleQuotes", "\"Peak A\";", "Peak A", 9, false},
                      QuotedCase{"SingleQuotesHoldDoubleOnes", "'say \"hi\"'", "say \"hi\"", 11, false},
                      QuotedCase{"DelimitersInsideAreKept", "\"a, b;\tc\"", "a, b;\tc", 10, false},
                      QuotedCase{"TwoQuotesInARowRunToTheNext", "\"\"x\"y", "\"x", 5, false},
                      QuotedCase{"MissingPartnerStopsAtTheDataEnd", "\"abc", "abc", 5, true},
                      QuotedCase{"FirstByteIsTakenEvenIfItEndsTheData", "' x", " x", 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Ninety q's fill 2..91 and the partner quote sits at 92, so scanPos is 93 even though the text
// keeps only 80.
TEST(Scanner, QuotedTextIsCutTo80) {
  GraphBuffer g = bufferOf("\"" + std::string(90, 'q') + "\" z");
  std::string text;
  readQuoted(g, text);
  EXPECT_EQ(text, std::string(80, 'q'));
  EXPECT_EQ(g.scanPos, 93);
  EXPECT_FALSE(g.endOfData);
}

// Whether the byte that ended TEXT was the quote itself (TEXT'ab') or one blank (TEXT 'ab'), the
// text comes back without quotes. With two blanks the scan position stands on the second blank and
// the argument comes back with its quotes.
TEST(Scanner, TextArgumentWithOrWithoutABlankBehindTheCommand) {
  struct Case {
    const char* data;
    const char* text;
  };
  for (const Case& c : {Case{"TEXT 'ab' EXIT", "ab"}, Case{"TEXT'ab' EXIT", "ab"}, Case{"TEXT\"a b\";", "a b"},
                        Case{"TEXT  'x'", "'x'"}}) {
    GraphBuffer g = bufferOf(c.data);
    std::string tok, text;
    nextToken(g, tok);
    ASSERT_EQ(tok, "TEXT") << c.data;
    readTextArgument(g, text);
    EXPECT_EQ(text, c.text) << c.data;
  }
}

// Backward-read case: the start position and, for each previousToken call in turn, the token and
// the position p is left at.
struct BackCase {
  const char* name;
  std::string data;
  uint16_t from;
  std::vector<std::pair<std::string, uint16_t>> reads;  // token, p after
};

class PreviousTokenTable : public ::testing::TestWithParam<BackCase> {};

// Each call gets p from the previous one, so the reads walk back token by token; endOfData is set
// before each call to show previousToken clears it.
TEST_P(PreviousTokenTable, ReadsBackward) {
  const BackCase& c = GetParam();
  GraphBuffer g = bufferOf(c.data);
  GraphPos p = c.from;
  std::string tok;
  for (size_t i = 0; i < c.reads.size(); ++i) {
    g.endOfData = true;
    previousToken(g, p, tok);
    EXPECT_FALSE(g.endOfData);
    EXPECT_EQ(tok, c.reads[i].first) << "read " << i;
    EXPECT_EQ(p, c.reads[i].second) << "read " << i;
  }
}

// In "1500 2250 m\r\n", reading from the CR at 12 skips back to m at 11 and leaves p on the blank
// at 10; 2250 then leaves p at 5 and 1500 leaves it at 0, before the first byte. The byte at the
// starting p is part of the read ("abcdef" from 3 gives "abc"). Unlike forward reads, quotes
// belong to the token, and a byte that is neither a delimiter nor a token byte stops the read
// without moving p.
INSTANTIATE_TEST_SUITE_P(
    Scanner, PreviousTokenTable,
    ::testing::Values(
        // The operands of "m" as the PostScript readers take them: operator, y, x.
        BackCase{"OperandsOfMoveto", "1500 2250 m\r\n", 12, {{"m", 10}, {"2250", 5}, {"1500", 0}}},
        BackCase{"QuotesBelongToTheToken", "x ab\"cd", 7, {{"ab\"cd", 2}, {"x", 0}}},
        BackCase{"FromInsideARun", "abcdef", 3, {{"abc", 0}}},
        BackCase{"OnlyDelimitersBeforeStopsAtTheStart", " ,\r\n", 4, {{"", 0}}},
        BackCase{"OtherByteStopsWithoutMoving", "a\x1b", 2, {{"", 2}}},
        BackCase{"BeyondTheBlockReadsNothing", "abc", 500, {{"", 500}}}),
    [](const auto& info) { return std::string(info.param.name); });

// From 101, the last of the 100 letters, the read runs back to the blank at 1 and keeps the first
// 80 letters of the run, not the last 80.
TEST(Scanner, PreviousTokenKeepsTheFirst80Characters) {
  std::string run;
  for (int i = 0; i < 100; ++i) run.push_back(static_cast<char>('A' + i % 26));
  GraphBuffer g = bufferOf(" " + run);
  GraphPos p = 101;
  std::string tok;
  previousToken(g, p, tok);
  EXPECT_EQ(tok, run.substr(0, 80));
  EXPECT_EQ(p, 1);
}

// p after the read is one past the closing parenthesis, e.g. 9 for "(Peak A) show", whose
// parenthesis closes at 8.
struct ParenCase {
  const char* name;
  std::string data;  // the string starts at position 1
  std::string text;
  uint16_t after;
};

class ReadParenStringTable : public ::testing::TestWithParam<ParenCase> {};

// scanPos is set to an unrelated 7 to check that readParenString reads and advances only through
// p.
TEST_P(ReadParenStringTable, ReadsTheString) {
  const ParenCase& c = GetParam();
  GraphBuffer g = bufferOf(c.data);
  g.scanPos = 7;
  GraphPos p = 1;
  std::string text = "old";
  readParenString(g, p, text);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(p, c.after);
  EXPECT_EQ(g.scanPos, 7) << "only p moves";
}

// In "(\\1234)" the escape takes the three digits at 3..5 as one byte and the 4 at 6 stays plain
// text, so the close at 7 gives 8. An unclosed string leaves p two past the last data byte: 6 for
// the four bytes of "(abc".
INSTANTIATE_TEST_SUITE_P(
    Scanner, ReadParenStringTable,
    ::testing::Values(ParenCase{"Plain", "(Peak A) show", "Peak A", 9},
                      ParenCase{"NestedPairsLoseTheirParentheses", "(x (y) z) show", "x y z", 10},
                      ParenCase{"EscapedParenthesis", "(a\\)b) s", "a)b", 7},
                      ParenCase{"EscapeLettersAreDropped", "(x\\ny\\t\\b\\rz)", "xyz", 14},
                      ParenCase{"EscapedBackslash", "(a\\\\b)", "a\\b", 7},
                      // Octal escapes give one byte each, as PostScript prints them
                      // and as the writer writes a text's control bytes.
                      ParenCase{"OctalEscapeGivesOneByte", "(\\101)", "A", 7},
                      ParenCase{"OctalEscapeOfALineEnd", "(a\\015\\012b)", "a\r\nb", 13},
                      ParenCase{"OctalEscapeTakesAtMostThreeDigits", "(\\1234)", "S4", 8},
                      ParenCase{"ShortOctalEscape", "(\\0x)", std::string("\0x", 2), 6},
                      ParenCase{"DigitEightIsNoOctalDigit", "(\\8)", "8", 5},
                      ParenCase{"UnclosedStopsAtTheDataEnd", "(abc", "abc", 6},
                      ParenCase{"BackslashAtTheDataEnd", "(ab\\", "ab", 6},
                      ParenCase{"EmptyString", "() show", "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The 100 w's fill 2..101 and the close is at 102, so p is 103 while the text keeps only 80.
TEST(Scanner, ParenStringIsCutTo80ButReadToItsEnd) {
  GraphBuffer g = bufferOf("(" + std::string(100, 'w') + ") show");
  GraphPos p = 1;
  std::string text;
  readParenString(g, p, text);
  EXPECT_EQ(text, std::string(80, 'w'));
  EXPECT_EQ(p, 103);
}

// Each marker case runs once with CR LF, once with LF and once with CR line ends.
const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

// The result is checked against the position of at in the data. When at is empty it is checked
// against the limit, which is what findMarker returns when it finds nothing.
struct MarkerCase {
  const char* name;
  std::string data;  // "|" stands for the line end under test
  std::string marker;
  uint16_t entry;
  uint16_t limit;  // 0: dataLength
  std::string at;  // the text the result points at; empty: the limit
};

// Replaces each | in the case text with the line end under test.
std::string withLineEnd(const std::string& data, const std::string& eol) {
  std::string out;
  for (char c : data) {
    if (c == '|')
      out += eol;
    else
      out.push_back(c);
  }
  return out;
}

// Position in data of the first byte of the given text.
long positionOf(const std::string& data, const std::string& text) {
  // -2 marks text that is absent, a value no uint16_t result can equal, so such a case always
  // fails.
  const size_t at = data.find(text);
  return at == std::string::npos ? -2 : static_cast<long>(at) + 1;
}

class FindMarkerTable : public ::testing::TestWithParam<MarkerCase> {};

// findMarker must return the position of the text after the marker's line for every line end, and
// must put scanPos back to the entry it was given.
TEST_P(FindMarkerTable, FindsTheMarkerWithEveryLineEnd) {
  const MarkerCase& c = GetParam();
  for (const char* eol : kLineEnds) {
    const std::string data = withLineEnd(c.data, eol);
    GraphBuffer g = bufferOf(data);
    g.scanPos = c.entry;
    const uint16_t limit = c.limit ? c.limit : g.dataLength();
    const uint16_t got = findMarker(g, c.marker, limit);
    const long want = c.at.empty() ? limit : positionOf(data, c.at);
    EXPECT_EQ(got, want) << "line end " << testing::PrintToString(std::string(eol));
    EXPECT_EQ(g.scanPos, c.entry) << "the scan position is restored";
  }
}

// A marker counts only if it starts after the entry and the position past its ending byte is
// within the limit. In "z%A y" the blank at 4 ends %A, so a limit of 4 finds nothing and returns
// 4, while a limit of 5 returns y's position 5. A limit past the block is returned as given.
INSTANTIATE_TEST_SUITE_P(
    Scanner, FindMarkerTable,
    ::testing::Values(
        MarkerCase{"RightAfterTheEntry", "x%A|y", "%A", 1, 0, "y"},
        MarkerCase{"AtTheEntryIsNoCandidate", "%A|y", "%A", 1, 0, ""},
        MarkerCase{"InsideARun", "x%EndGraph|y", "%EndGraph", 1, 0, "y"},
        MarkerCase{"LongerTokenDoesNotMatch", "%EndGraphs|y", "%EndGraph", 0, 0, ""},
        MarkerCase{"PastTheLimitWithItsEndingByte", "z%A y", "%A", 1, 4, ""},
        MarkerCase{"TokenAndEndingByteWithinTheLimit", "z%A y", "%A", 1, 5, "y"},
        MarkerCase{"SecondOccurrenceAfterAFailedOne", "%Ax|%A|end", "%A", 0, 0, "end"},
        MarkerCase{"NotThere", "%%EndProlog|x", "%EndGraph", 0, 0, ""},
        MarkerCase{"OnlyDelimiters", " ,;| ", "%A", 0, 0, ""},
        MarkerCase{"LimitBeyondTheBlock", "ab", "%A", 1, 255, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A marker on the line right after a token that did not match: with a
// one-byte line end it starts right at the scan position the failed token
// left behind.
TEST(Scanner, MarkerDirectlyAfterANonMatchingLineIsFound) {
  for (const char* eol : kLineEnds) {
    const std::string data = std::string("%!PS-Adobe-2.0") + eol + "%%EndSetup" + eol + "%StartGraph" + eol + "100 200 m";
    GraphBuffer g = bufferOf(data);
    g.scanPos = 1;
    // After the failed %!PS-Adobe-2.0 token the search must still catch %%EndSetup and %StartGraph
    // on the next lines; each result is where the following line starts.
    EXPECT_EQ(findMarker(g, "%StartGraph", g.dataLength()), positionOf(data, "100 200"))
        << testing::PrintToString(std::string(eol));
    g.scanPos = 1;
    EXPECT_EQ(findMarker(g, "%%EndSetup", g.dataLength()), positionOf(data, "%StartGraph"));
  }
}

// The marker ends the data, so its ending byte is the first spare byte.
TEST(Scanner, MarkerAtTheVeryEndOfTheData) {
  for (const char* eol : kLineEnds) {
    GraphBuffer g = bufferOf(std::string("x") + eol + "%EndLabels");
    g.scanPos = 1;
    // Its ending byte is the first spare byte, past the limit.
    EXPECT_EQ(findMarker(g, "%EndLabels", g.dataLength()), g.dataLength());
    // With a wider limit the result runs over the spare spaces to the block end.
    g.scanPos = 1;
    EXPECT_EQ(findMarker(g, "%EndLabels", g.lastPos()), g.lastPos() + 1);
  }
}

// Section markers: at a line start, whole, outside strings, in from..to.
struct SectionCase {
  // from is the first position searched; at is the text that starts the marker's line, or empty
  // when no marker may be found.
  const char* name;
  std::string data;  // "|" stands for the line end
  const char* marker;
  long from;
  const char* at;  // the text the marker's line starts with; "" for none
};

class SectionMarkerTable : public ::testing::TestWithParam<SectionCase> {};

// findSectionMarker searches from c.from to dataLength. m.line must be the marker's first byte,
// and m.after the first byte past the marker and any delimiters behind it.
TEST_P(SectionMarkerTable, FindsOnlyARealMarker) {
  const SectionCase& c = GetParam();
  for (const char* eol : kLineEnds) {
    const std::string data = withLineEnd(c.data, eol);
    const GraphBuffer g = bufferOf(data);
    const SectionMarker m = findSectionMarker(g, c.marker, c.from, g.dataLength());
    const std::string where = testing::PrintToString(std::string(eol));
    if (std::string(c.at).empty()) {
      EXPECT_FALSE(m.found()) << where << " found at " << m.line;
      continue;
    }
    // The marker whose line holds the text c.at, searched from the end so a
    // copy of the words inside a string is passed.
    const long line = static_cast<long>(data.rfind(withLineEnd(c.at, eol))) + 1;
    EXPECT_EQ(m.line, line) << where;
    // For "%EndGraph" at 1 followed by CR LF and x, after starts at 1 + 9 = 10, and the CR and LF
    // are then skipped to 12.
    long after = line + static_cast<long>(std::string_view(c.marker).size());
    while (after <= g.lastPos() && isDelimiter(g.at(after))) ++after;
    EXPECT_EQ(m.after, after) << where;
  }
}

// A marker counts only at a line start, as a whole word, and outside parenthesised and <~ ~>
// strings. A % comment opens no string, and a string left open to the data end hides nothing.
INSTANTIATE_TEST_SUITE_P(
    Scanner, SectionMarkerTable,
    ::testing::Values(
        SectionCase{"AtTheDataStart", "%EndGraph|x", "%EndGraph", 1, "%EndGraph"},
        SectionCase{"AtALineStart", "a b|%EndGraph|x", "%EndGraph", 1, "%EndGraph"},
        SectionCase{"InsideALineIsNoMarker", "(see) %EndGraph here|x", "%EndGraph", 1, ""},
        SectionCase{"BehindAWordIsNoMarker", "x%EndGraph|y", "%EndGraph", 1, ""},
        SectionCase{"ALongerWordIsNoMarker", "%EndGraphs|y", "%EndGraph", 1, ""},
        SectionCase{"WholeAtTheDataEnd", "x|%EndLabels", "%EndLabels", 1, "%EndLabels"},
        SectionCase{"InsideAStringOverLines", "(a|%EndLabels|b) show|%EndLabels|", "%EndLabels", 1, "%EndLabels"},
        SectionCase{"InsideANestedString", "(a (b|%EndGraph|c) d) show|%EndGraph", "%EndGraph", 1, "%EndGraph"},
        SectionCase{"EscapedParenthesesKeepTheStringOpen", "(a\\) \\(|%EndGraph|) show|%EndGraph", "%EndGraph", 1,
                    "%EndGraph"},
        SectionCase{"AParenthesisInACommentOpensNoString", "% (|%EndGraph|x", "%EndGraph", 1, "%EndGraph|x"},
        SectionCase{"InsideABase85String", "<~(a|%EndGraph|~> x|%EndGraph", "%EndGraph", 1, "%EndGraph"},
        SectionCase{"AStringLeftOpenHidesNoMarker", "(a b|%EndGraph|x", "%EndGraph", 1, "%EndGraph"},
        SectionCase{"OnlyFromTheStartOn", "%StartGraph|p|%%EndProlog|%StartGraph|b", "%StartGraph", 18, "%StartGraph|b"},
        SectionCase{"NotThere", "%%EndProlog|x", "%EndGraph", 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// In "ab\r\n%EndGraph\r\n" the marker starts at 5: a range ending at 4 misses it, and one starting
// at 6 misses it. The range 5..5 finds it although the marker runs past the range end. An empty
// marker and an empty buffer find nothing.
TEST(Scanner, SectionMarkerSearchStaysWithinItsRange) {
  const GraphBuffer g = bufferOf("ab\r\n%EndGraph\r\n");
  EXPECT_FALSE(findSectionMarker(g, "%EndGraph", 1, 4).found()) << "it starts behind to";
  EXPECT_FALSE(findSectionMarker(g, "%EndGraph", 6, g.dataLength()).found()) << "it starts before from";
  EXPECT_EQ(findSectionMarker(g, "%EndGraph", 5, 5).line, 5u) << "a marker starting at to counts";
  EXPECT_FALSE(findSectionMarker(g, "", 1, g.dataLength()).found());
  EXPECT_FALSE(findSectionMarker(bufferOf(""), "%EndGraph", 1, 100).found());
}

// A buffer and whether hasCommand must find dobar in it between position 1 and dataLength.
struct CommandCase {
  const char* name;
  std::string data;
  bool found;
};

class HasCommandTable : public ::testing::TestWithParam<CommandCase> {};

TEST_P(HasCommandTable, FindsTheWordOnlyAsACommand) {
  const CommandCase& c = GetParam();
  const GraphBuffer g = bufferOf(c.data);
  EXPECT_EQ(hasCommand(g, "dobar", 1, g.dataLength()), c.found);
}

// dobar counts as a command on its own line or right after a closed string. It does not count
// inside text, nested text, an escaped parenthesis's text, a string left open, a comment, its
// /dobar definition, or a longer word.
INSTANTIATE_TEST_SUITE_P(Scanner, HasCommandTable,
                         ::testing::Values(CommandCase{"OnItsLine", "x\r\ndobar\r\ny", true},
                                           CommandCase{"BehindAString", "(x)dobar", true},
                                           CommandCase{"InAText", "(do dobar now) show", false},
                                           CommandCase{"BehindAnEscapedParenthesis", "(a\\) dobar) show", false},
                                           CommandCase{"InANestedText", "(a (dobar) b) show", false},
                                           CommandCase{"InAComment", "% dobar\r\nx", false},
                                           CommandCase{"ItsDefinition", "/dobar { } def", false},
                                           CommandCase{"PartOfALongerWord", "dobars xdobar", false},
                                           CommandCase{"InAStringLeftOpen", "(dobar", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the token bytes over all 256 values and checks the seven delimiters: tab, LF, FF, CR,
// blank, comma and semicolon. The other listed bytes, vertical tab and escape among them, are in
// neither class, and a double quote is a quote byte, not a token byte.
TEST(Scanner, CharacterClasses) {
  int tokenChars = 0;
  for (int b = 0; b < 256; ++b) tokenChars += isTokenChar(static_cast<uint8_t>(b)) ? 1 : 0;
  EXPECT_EQ(tokenChars, 89);
  for (uint8_t d : {9, 10, 12, 13, 32, 44, 59}) EXPECT_TRUE(isDelimiter(d)) << int(d);
  for (uint8_t o : {0, 11, 27, 126, 127, 255}) {
    EXPECT_FALSE(isDelimiter(o)) << int(o);
    EXPECT_FALSE(isTokenChar(o)) << int(o);
  }
  EXPECT_TRUE(isQuoteChar('"'));
  EXPECT_TRUE(isQuoteChar('\''));
  EXPECT_FALSE(isTokenChar('"'));
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Whatever the bytes, every operation ends and stays inside the block: a
// forward read loop reaches endOfData, backward reads reach position 0.
TEST(Scanner, ArbitraryBytesNeverTrapAScan) {
  // The alphabet mixes parentheses, backslash, both quotes, delimiters, vertical tab, escape,
  // tilde, a high byte and a few letters, so random data reaches the byte classes and the escape
  // and nesting rules.
  const char alphabet[] = {'(', ')', '\\', '"', '\'', ' ', ',', ';', '\r', '\n', '\x0b', '\x1b', '~', '\xff', 'T', '%', 'A', 'n'};
  // A fixed seed makes each of the 300 rounds repeatable.
  std::mt19937 rng(12345);
  std::string tok, text;
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 63, so empty buffers are included.
    const size_t length = rng() % 64;
    std::string data;
    for (size_t i = 0; i < length; ++i) data.push_back(alphabet[rng() % sizeof alphabet]);
    GraphBuffer g = bufferOf(data);
    int steps = 0;
    // Forward reads are capped at 200 steps; reaching the cap means a read failed to advance.
    for (g.scanPos = 1; steps < 200; ++steps) {
      nextToken(g, tok);
      if (g.endOfData) break;
      // When the scan position stands on a quote, the quoted text is read as a caller would.
      if (g.at(g.scanPos) == '"' || g.at(g.scanPos) == '\'') readQuoted(g, text);
      if (g.endOfData) break;
    }
    EXPECT_LT(steps, 200) << testing::PrintToString(data);
    // Starts run from 0 to two past lastPos, so positions beyond the block are tried too.
    for (GraphPos start = 0; start <= g.lastPos() + 2; ++start) {
      GraphPos p = start;
      for (int back = 0; back < 200 && p > 0; ++back) {
        const GraphPos before = p;
        previousToken(g, p, tok);
        ASSERT_LE(p, before);
        // previousToken leaves p unmoved on a byte that is neither a delimiter nor a token byte,
        // so the walk steps back by one itself to reach position 0.
        if (p == before) --p;
      }
      GraphPos q = start;
      readParenString(g, q, text);
      // readParenString must always move q forward, whatever byte it starts on, and keep at most
      // kMaxToken characters.
      EXPECT_GT(q, start);
      EXPECT_LE(text.size(), kMaxToken);
      g.scanPos = start;
      // findMarker must put scanPos back and return no more than lastPos + 1.
      const uint16_t found = findMarker(g, "%A", g.dataLength());
      EXPECT_EQ(g.scanPos, start);
      EXPECT_LE(found, g.lastPos() + 1);
    }
  }
}

}  // namespace
}  // namespace tl
