// Sessions and graphs for the benchmarks: a headless VGA session with a graph
// at the 65,500-byte load limit and 200 labels, as a cycle's start leaves it
// (loaded, reset, labels in the list, the first label selected). Label
// positions are unzoomed screen pixels (y down).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "GraphGen.h"
#include "TestSupport.h"

namespace tl::bench {

constexpr size_t kLimitBytes = 65500;
// The load limit: the benchmarks at the old limit above, one of each kind here.
constexpr size_t kLargeBytes = 4194304;
constexpr int kLabelCount = 200;

// A graph of exactly kLimitBytes of the family (fixed seed): a plot of
// curves by default, or the page-wide random lines of the worst case.
std::string limitGraph(gen::Family family, gen::Shape shape = gen::Shape::Plot);
// A graph of kLargeBytes of the family (plot of curves, fixed seed).
std::string largeGraph(gen::Family family);

struct BenchSession {
  // keys: a key script for the operations that read keys.
  explicit BenchSession(std::string_view keys = "");
  Session& s() { return rig.s(); }

  // Writes the bytes to a file of its own and loads it as a cycle does
  // (display start, load, per-graph reset).
  void load(std::string_view bytes, const std::string& fileName);
  // Loads the named file again (the load benchmark).
  void reload();
  // 200 labels of 19 characters spread over the graph area, some vertical,
  // some opaque, in five fonts and two sizes; the head is selected.
  void addLabels(int count = kLabelCount);
  // The whole output document into memory.
  std::string writeDocument();
  // Repaint at the given zoom with the viewpoint centred, as the zoom
  // commands leave it (graph area cleared first).
  void setZoom(int zoom);

  test::Rig rig;
  std::string path;
};

// A document written by writeDocument that carries 200 labels and is itself
// no longer than kLimitBytes (the graph is made smaller to leave room).
std::string documentWithLabels(gen::Shape shape = gen::Shape::Plot);

}  // namespace tl::bench
