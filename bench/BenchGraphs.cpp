// Writes the benchmark graphs into a folder: graph.ps and graph.lip at the
// 65,500-byte limit, labelled.ps (a written document with 200 labels within
// the limit) and graph_labels.ps (the PostScript graph with 200 labels as
// the writer prints it, for the Ghostscript comparison).
#include <cstdio>
#include <exception>
#include <string>

#include "BenchSession.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_graphs FOLDER\n");
    return 2;
  }
  using namespace tl;
  try {
    const std::string dir = argv[1];
    const std::string ps = bench::limitGraph(gen::Family::PostScript);
    test::writeFile(dir + "/graph.ps", ps);
    test::writeFile(dir + "/graph.lip", bench::limitGraph(gen::Family::Lips));
    test::writeFile(dir + "/labelled.ps", bench::documentWithLabels());
    bench::BenchSession b;
    b.load(ps, "graph.ps");
    test::writeFile(dir + "/graph_nolabels.ps", b.writeDocument());
    b.addLabels();
    test::writeFile(dir + "/graph_labels.ps", b.writeDocument());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_graphs: %s\n", e.what());
    return 1;
  }
  return 0;
}
