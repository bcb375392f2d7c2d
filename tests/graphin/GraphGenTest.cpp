// The graph generator: exact sizes, and graphs the loader takes as their
// family with the body where it belongs.
#include "GraphGen.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/GraphBuffer.h"

namespace tl {
namespace {

// Pairs a generator family with the kind the loader is expected to detect for it.
struct GenCase {
  gen::Family family;
  GraphKind kind;
};

// For each family at three sizes with seed 9, the graph must have exactly the asked size, repeat
// for the same seed, use CR LF line ends and load through a fresh Rig as its family with a
// nonempty body.
TEST(GraphGen, ExactSizesThatLoadAsTheirFamily) {
  const GenCase cases[] = {{gen::Family::Lips, GraphKind::OriginalLips},
                           {gen::Family::MarksmithLips, GraphKind::MarksmithLips},
                           {gen::Family::PostScript, GraphKind::PostScript}};
  for (const GenCase& c : cases) {
    for (size_t size : {size_t{1000}, size_t{4321}, size_t{65500}}) {
      SCOPED_TRACE(size);
      const std::string graph = gen::makeGraph(c.family, size, 9);
      ASSERT_EQ(graph.size(), size);
      EXPECT_EQ(graph, gen::makeGraph(c.family, size, 9)) << "the same seed gives the same graph";
      EXPECT_NE(graph.find("\r\n"), std::string::npos);
      test::Rig rig;
      rig.startDisplay();
      rig.loadBytes(graph);
      const GraphBuffer& g = rig.s().doc.graph;
      EXPECT_EQ(g.kind(), c.kind);
      ASSERT_GT(g.lastPos(), 0);
      if (c.family == gen::Family::PostScript) {
        // The body starts 14 past the marker's offset: its 11 bytes, a CR LF and one more.
        EXPECT_EQ(g.bodyStart(), graph.find("%StartGraph") + 14);
        EXPECT_EQ(g.dataLength(), graph.rfind("showpage"));
        EXPECT_LT(g.graphEnd(), g.labelsStart());
      } else {
        // LIPS graphs run to the file's end, and their data closes with "EXIT,E;".
        EXPECT_EQ(g.graphEnd(), size);
        EXPECT_EQ(std::string(g.dataView().substr(g.dataLength() - 7)), "EXIT,E;");
      }
      if (c.family == gen::Family::MarksmithLips) {
        EXPECT_EQ(g.bodyStart(), graph.find("FONT 2;"));
      }
    }
  }
}

// A size too small for any graph, 10 or 0, yields the same smallest graph, which is longer than
// asked.
TEST(GraphGen, SizesBelowTheSmallestGraphGiveTheSmallest) {
  const std::string tiny = gen::makeGraph(gen::Family::PostScript, 10);
  EXPECT_GT(tiny.size(), 10u);
  EXPECT_EQ(tiny, gen::makeGraph(gen::Family::PostScript, 0));
}

}  // namespace
}  // namespace tl
