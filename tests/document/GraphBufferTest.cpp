// The graph block keeps its spare delimiters behind the data whatever the
// file holds and whatever the readers do to the data's end: the in-block
// readers stop there instead of running past the block.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "document/ByteClass.h"
#include "document/GraphBuffer.h"

namespace tl {
namespace {

// Every byte from the data end's reach to the block's last is a delimiter.
void expectSpareDelimiters(const GraphBuffer& g, const std::string& name) {
  ASSERT_TRUE(g.loaded()) << name;
  EXPECT_LT(g.dataLength(), g.lastPos()) << name;
  for (long p = g.lastPos() - 7; p <= g.lastPos(); ++p) EXPECT_TRUE(isDelimiter(g.at(p))) << name << " at " << p;
  EXPECT_EQ(g.at(0), 0) << name;
  EXPECT_EQ(g.at(g.lastPos() + 1), 0) << name;
}

TEST(GraphBuffer, FillLeavesTenSpareSpacesBehindAnyFile) {
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"token characters to the end", "MAP 1,2; DAP 3,456789"},
      {"a quote last", "TEXT 'open"},
      {"a string open at the end", "(no end"},
      {"binary bytes", std::string("\0\x01\xff\x7f", 4)},
      {"the largest file", std::string(GraphBuffer::kMaxData, '7')},
  };
  for (const auto& c : cases) {
    GraphBuffer g;
    g.fill(c.file);
    expectSpareDelimiters(g, c.name);
    EXPECT_EQ(g.dataLength(), c.file.size()) << c.name;
    EXPECT_EQ(g.lastPos(), c.file.size() + GraphBuffer::kSpareBytes) << c.name;
    EXPECT_EQ(g.dataView(), c.file) << c.name;
    for (long p = g.dataLength() + 1; p <= g.lastPos(); ++p) EXPECT_EQ(g.at(p), ' ') << c.name;
  }
}

TEST(GraphBuffer, ALongerFileIsCutToTheLargest) {
  GraphBuffer g;
  g.fill(std::string(GraphBuffer::kMaxData + 5, 'x'));
  EXPECT_EQ(g.dataLength(), GraphBuffer::kMaxData);
  expectSpareDelimiters(g, "cut");
}

TEST(GraphBuffer, TheLipsEndRepairStaysWithinTheSpareBytes) {
  GraphBuffer g;
  g.fill("MAP 1,2 EXIT;");
  g.endLipsDataAfter(12);  // the "T" before the final byte
  EXPECT_EQ(g.dataView(), "MAP 1,2 EXIT,E;");
  expectSpareDelimiters(g, "repaired");
  // A position outside the file's data changes nothing.
  for (long t : {0L, -3L, 15L, 40L}) {
    GraphBuffer h;
    h.fill("EXIT");
    h.endLipsDataAfter(t);
    EXPECT_EQ(h.dataView(), "EXIT") << t;
    expectSpareDelimiters(h, "outside");
  }
}

TEST(GraphBuffer, CuttingTheDataNeverLengthensIt) {
  GraphBuffer g;
  g.fill("100 200 m showpage");
  g.cutData(9);
  EXPECT_EQ(g.dataView(), "100 200 m");
  g.cutData(500);
  EXPECT_EQ(g.dataLength(), 9);
  g.cutData(-1);
  EXPECT_EQ(g.dataLength(), 0);
  expectSpareDelimiters(g, "cut");
}

TEST(GraphBuffer, SectionsStayInsideTheBlock) {
  GraphBuffer g;
  g.fill("abc");
  GraphSections s;
  s.bodyStart = 2;
  s.graphEnd = 9000;
  s.labelsEnd = 13;
  g.setSections(s);
  EXPECT_EQ(g.bodyStart(), 2);
  EXPECT_EQ(g.graphEnd(), g.lastPos());
  EXPECT_EQ(g.labelsEnd(), 13);
  g.release();
  EXPECT_FALSE(g.loaded());
  EXPECT_EQ(g.at(1), 0);
  EXPECT_EQ(g.dataLength(), 0);
}

}  // namespace
}  // namespace tl
