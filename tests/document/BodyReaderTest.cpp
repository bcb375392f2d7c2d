// The body reader's rules on crafted bodies, as the events it hands a
// handler (LIPS units for LIPS bodies, page mils for PostScript ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "BodyEvents.h"
#include "TestSupport.h"
#include "document/BodyReader.h"

namespace tl {
namespace {

// The body from position 1 with ten spare spaces behind it, as the loader
// leaves a file; the whole data is the graph.
GraphBuffer bufferOf(std::string_view body, GraphKind kind) {
  GraphBuffer g;
  test::fillGraph(g, body, kind);
  return g;
}

// The overload passes sections through to the fill, so a test can move the body start or the graph
// end away from the whole data.
GraphBuffer bufferOf(std::string_view body, GraphKind kind, GraphSections sections) {
  GraphBuffer g;
  test::fillGraph(g, body, kind, sections);
  return g;
}

// Runs readBody with an EventLog as the handler and returns the log's text, one event per line, so
// a whole run compares as one string; every run in these tests ends with "end", even on empty
// data.
std::string eventsOf(const GraphBuffer& g) {
  test::EventLog log;
  readBody(g, log);
  return log.lines;
}

// name tags a failing row, and events is the whole expected log, "end" line included.
struct Case {
  const char* name;
  GraphKind kind;
  std::string_view body;
  const char* events;
};

// OriginalLips and MarksmithLips differ on a PAGE that opens the body: the marksmith kind reads
// past it and stops at the next PAGE, while the original kind stops at it at once.
constexpr GraphKind kLips = GraphKind::OriginalLips;
constexpr GraphKind kMarksmith = GraphKind::MarksmithLips;
constexpr GraphKind kPs = GraphKind::PostScript;

// Numbers keep their low 16 bits. 70000 - 65536 = 4464, 32768 becomes -32768, and 65836 - 65536 =
// 300. Since 10^20 is a multiple of 65536, twenty nines wrap to -1 and their negation wraps to 1.
// Text that is not a plain signed number, or a command cut off before its operands, gives 0 or no
// event.
TEST(BodyReader, LipsRules) {
  const Case cases[] = {
      {"move and draw", kLips, "MAP 300,600;\r\nDAP 600,600;\r\nEXIT;", "move 300 600\nline 600 600\nend\n"},
      {"page in the middle ends the body", kLips, "MAP 300,600; DAP 600,600; PAGE; DAP 900,900; EXIT",
       "move 300 600\nline 600 600\nend\n"},
      {"a marksmith body goes past its opening page", kMarksmith, "PAGE; MAP 1,2; PAGE; DAP 3,4",
       "move 1 2\nend\n"},
      {"an original body ends at an opening page", kLips, "PAGE; MAP 1,2;", "end\n"},
      {"a marksmith page that does not open the body", kMarksmith, "FONT 2; PAGE; MAP 1,2;", "end\n"},
      {"exit", kMarksmith, "MAP 1,2; EXIT; DAP 3,4", "move 1 2\nend\n"},
      {"no exit runs to the data end", kLips, "MAP 1,2 DAP 3,4", "move 1 2\nline 3 4\nend\n"},
      {"numbers keep their low 16 bits", kLips, "MAP 70000,-70000; DAP +5,32768; DAP 65836,-65236;",
       "move 4464 -4464\nline 5 -32768\nline 300 300\nend\n"},
      {"twenty digits", kLips, "DAP 99999999999999999999,-99999999999999999999", "line -1 1\nend\n"},
      {"anything else reads 0", kLips, "DAP 12a,--5; DAP -,+; DAP 1.5,x", "line 0 0\nline 0 0\nline 0 0\nend\n"},
      {"commands are case sensitive", kLips, "map 1,1; Exit; DAP 2,2", "line 2 2\nend\n"},
      {"a point cut off", kLips, "MAP 1,2; DAP 3", "move 1 2\nend\n"},
      {"a width cut off", kLips, "MAP 1,2; SPD", "move 1 2\nend\n"},
      {"a font cut off", kLips, "FONT", "end\n"},
      {"widths", kLips, "SPD 5; SPD 70000; SPD x", "width 5\nwidth 4464\nwidth 0\nend\n"},
      {"font 3 only", kLips, "FONT 3; FONT 4; FONT 03", "size 12\nend\n"},
      {"texts", kLips, "TEXT 'ab' TEXT \"x, y\";TEXT 'it''s'", "text [ab]\ntext [x, y]\ntext [it]\nend\n"},
      {"quote right behind the command", kLips, "TEXT\"Time (s)\";\r\nEXIT;", "text [Time (s)]\nend\n"},
      {"the other quote inside", kLips, "TEXT 'say \"hi\"' MAP 1,1", "text [say \"hi\"]\nmove 1 1\nend\n"},
      {"a text cut off is still written", kLips, "MAP 1,2; TEXT 'abc", "move 1 2\ntext [abc]\nend\n"},
      {"a text at the data end", kLips, "TEXT", "text []\nend\n"},
  };
  // Each case reads a fresh buffer, and a failure names its case.
  for (const Case& c : cases) EXPECT_EQ(eventsOf(bufferOf(c.body, c.kind)), c.events) << c.name;
}

// PostScript bodies log "size 13" before the first token. A move is dropped unless both operands
// read as 16-bit numbers, so "32768 5 m" and "500 st m" give nothing. A line reads a bad operand
// as 0, as with "1000 zz l". A string just before the operands also gives 0, as "(s) 400 l" shows.
TEST(BodyReader, PostScriptRules) {
  const Case cases[] = {
      {"moves and lines", kPs, "0 0 m 1000 0 l 0 1000 moveto 1000 1000 lineto\r\n",
       "size 13\nmove 0 0\nline 1000 0\nmove 0 1000\nline 1000 1000\nend\n"},
      {"a move needs two numbers, a line takes 0", kPs, "500 st m 1000 zz l 32768 5 m 7 -32768 l",
       "size 13\nline 1000 0\nline 7 -32768\nend\n"},
      {"other names are passed over", kPs, "1 2 mark 3 4 lt 5 6 s", "size 13\nend\n"},
      {"widths", kPs, "30 setlinewidth x setlinewidth", "size 13\nwidth 30\nwidth none\nend\n"},
      {"strings", kPs, "(x (y) z) show (a\\(b\\n) show", "size 13\ntext [x y z]\ntext [a(b]\nend\n"},
      {"an unclosed string ends at the data end", kPs, "1 2 m (abc", "size 13\nmove 1 2\ntext [abc]\nend\n"},
      {"comments run to the line end", kPs, "% 0 0 m\r\n1 2 m\n%x 3 4 l\r5 6 l", "size 13\nmove 1 2\nline 5 6\nend\n"},
      {"showpage ends the body", kPs, "1 2 m showpage 3 4 l", "size 13\nmove 1 2\nend\n"},
      {"operands as read backwards from the operator", kPs, "100 200 m 300'400 l",
       "size 13\nmove 100 200\nline 0 0\nend\n"},
      {"an operand right before the string", kPs, "(s) 400 l", "size 13\ntext [s]\nline 0 400\nend\n"},
      {"no token, no size", kPs, " \r\n ", "end\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(eventsOf(bufferOf(c.body, c.kind)), c.events) << c.name;
}

// The graph end sits on the '\n' after %EndGraph, so the moves appended behind it must give no
// event.
TEST(BodyReader, NothingIsReadFromPostScriptGraphsEnd) {
  const std::string graph = "0 0 m 1000 0 l\r\n%EndGraph\r\n";
  GraphSections sections;
  // The data starts at position 1, so graph.size() is the position of the graph text's last byte.
  sections.graphEnd = static_cast<GraphPos>(graph.size());
  const GraphBuffer g = bufferOf(graph + "0 1000 m 1000 1000 l\r\n", kPs, sections);
  EXPECT_EQ(eventsOf(g), "size 13\nmove 0 0\nline 1000 0\nend\n");
}

// Positions 1 to 8 hold "DAP 1,1;", so a body start of 9 (the following space) skips the DAP. A
// graph end of 17 is the final ';'.
TEST(BodyReader, ReadsFromTheBodyStart) {
  GraphSections sections;
  sections.bodyStart = 9;
  sections.graphEnd = 17;
  const GraphBuffer g = bufferOf("DAP 1,1; MAP 2,2;", kLips, sections);
  EXPECT_EQ(eventsOf(g), "move 2 2\nend\n");
}

// Ninety x's are given, and only the first eighty reach the text event, for both LIPS and
// PostScript.
TEST(BodyReader, TextsAreCutToEightyCharacters) {
  const std::string long90(90, 'x');
  EXPECT_EQ(eventsOf(bufferOf("TEXT '" + long90 + "'", kLips)), "text [" + long90.substr(0, 80) + "]\nend\n");
  EXPECT_EQ(eventsOf(bufferOf("(" + long90 + ")", kPs)), "size 13\ntext [" + long90.substr(0, 80) + "]\nend\n");
}

// cutData(0) leaves no data, and GraphKind::None reads nothing; both log only "end".
TEST(BodyReader, NoDataOrNoKindGivesOnlyTheEnd) {
  GraphBuffer g = bufferOf("MAP 1,1", kLips);
  g.cutData(0);
  EXPECT_EQ(eventsOf(g), "end\n");
  EXPECT_EQ(eventsOf(bufferOf("MAP 1,1", GraphKind::None)), "end\n");
}

// A run of delimiters ends at the data end, whatever the file holds behind
// it (the data cut before a final "showpage" leaves the file's bytes there).
TEST(BodyReader, NothingIsReadBehindTheDataEnd) {
  const std::string_view bodies[] = {"100 200 m 1200 3400 l", "MAP 1,2; DAP 3,4"};
  for (std::string_view body : bodies) {
    // The LIPS body is the only one that starts with 'M'.
    const GraphKind kind = body[0] == 'M' ? kLips : kPs;
    const std::string loaded = eventsOf(bufferOf(body, kind));
    const std::string_view command = kind == kPs ? "l" : "DAP 5,5";
    // Two spaces and one more command are appended, then the data is cut back to the body's
    // length, so those bytes stay in the block just behind the data end. The reader must stop at
    // the data end and give what the bare body gave.
    GraphBuffer stray = bufferOf(std::string(body) + "  " + std::string(command), kind);
    stray.cutData(static_cast<long>(body.size()));
    EXPECT_EQ(eventsOf(stray), loaded) << body;
  }
}

}  // namespace
}  // namespace tl
