// Writes the benchmark graphs into a folder: graph.ps and graph.lip at the
// 65,500-byte limit, labelled.ps (a written document with 200 labels within
// the limit) and graph_labels.ps (the PostScript graph with 200 labels as
// the writer prints it, for the Ghostscript comparison); the same with
// "random_" in front of the name for the page-wide random-lines graph.
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "BenchSession.h"

namespace {

void writeChecked(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_graphs FOLDER\n");
    return 2;
  }
  using namespace tl;
  try {
    for (gen::Shape shape : {gen::Shape::Plot, gen::Shape::RandomLines}) {
      const std::string dir = std::string(argv[1]) + (shape == gen::Shape::Plot ? "/" : "/random_");
      const std::string ps = bench::limitGraph(gen::Family::PostScript, shape);
      writeChecked(dir + "graph.ps", ps);
      writeChecked(dir + "graph.lip", bench::limitGraph(gen::Family::Lips, shape));
      writeChecked(dir + "labelled.ps", bench::documentWithLabels(shape));
      bench::BenchSession b;
      b.load(ps, "graph.ps");
      writeChecked(dir + "graph_nolabels.ps", b.writeDocument());
      b.addLabels();
      writeChecked(dir + "graph_labels.ps", b.writeDocument());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_graphs: %s\n", e.what());
    return 1;
  }
  return 0;
}
