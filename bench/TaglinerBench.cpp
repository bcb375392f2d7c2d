// Benchmarks of the hot paths on graphs at the 65,500-byte load limit with
// 200 labels, on a headless VGA session (640 x 480): load and classify, the
// full repaint at zoom 1 and 8, a selection change, one step of a label move,
// autosize, the document writer into memory and the label read-back. The
// graphs are plots of curves as the plotting program writes them; the
// "random" cases use page-wide random lines instead, the worst case.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// and read the medians.
#include <benchmark/benchmark.h>

#include "BenchSession.h"
#include "labels/LabelCommands.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "graphin/ReadBack.h"
#include "page/CopyblockFrame.h"
#include "page/Autosize.h"
#include "page/CopyblockMenu.h"
#include "shell/OpenGraph.h"
#include "shell/ProgramDriver.h"
#include "platform/Ghostscript.h"
#include "view/Preview.h"

namespace tl::bench {
namespace {

using gen::Family;
using gen::Shape;

const char* fileNameOf(Family f) { return f == Family::PostScript ? "graph.ps" : "graph.lip"; }

void loadAndClassify(benchmark::State& state, Family family, size_t bytes = kLimitBytes) {
  BenchSession b;
  b.load(bytes == kLimitBytes ? limitGraph(family) : largeGraph(family), fileNameOf(family));
  for (auto _ : state) {
    b.reload();
    benchmark::DoNotOptimize(b.s().doc.graph.bodyStart());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void repaintAtZoom(benchmark::State& state, Family family, int zoom, Shape shape = Shape::Plot) {
  BenchSession b;
  b.load(limitGraph(family, shape), fileNameOf(family));
  b.addLabels();
  b.setZoom(zoom);
  for (auto _ : state) {
    repaintWithFrame(b.s());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLimitBytes);
}

// Graph interpretation alone: no labels.
void repaintGraphOnly(benchmark::State& state, Family family, Shape shape = Shape::Plot, size_t bytes = kLimitBytes) {
  BenchSession b;
  b.load(bytes == kLimitBytes ? limitGraph(family, shape) : largeGraph(family), fileNameOf(family));
  for (auto _ : state) {
    repaint(b.s());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The 200 labels alone on an empty graph area.
void repaintLabelsOnly(benchmark::State& state) {
  BenchSession b;
  b.load(gen::makeGraph(Family::PostScript, 0), "small.ps");
  b.addLabels();
  for (auto _ : state) {
    repaint(b.s());
    benchmark::ClobberMemory();
  }
}

void selectionChange(benchmark::State& state) {
  BenchSession b;
  b.load(limitGraph(Family::PostScript), "graph.ps");
  b.addLabels();
  for (auto _ : state) {
    selectNext(b.s());
    benchmark::ClobberMemory();
  }
}

// One step of a label move: the command loop has read Right, moveLabel moves
// the label once and finds no further key.
void labelMoveStep(benchmark::State& state) {
  auto b = std::make_unique<BenchSession>();
  auto prepare = [&b] {
    b = std::make_unique<BenchSession>();
    b->load(limitGraph(Family::PostScript), "graph.ps");
    b->addLabels();
  };
  prepare();
  int steps = 0;
  for (auto _ : state) {
    // Each step polls 150 virtual ms for a next key; a fresh session keeps
    // the headless clock well inside its idle limit.
    if (++steps == 2000) {
      state.PauseTiming();
      prepare();
      steps = 0;
      state.ResumeTiming();
    }
    b->s().state.lastKey = (steps & 1) ? 77 : 75;
    moveLabel(b->s());
    benchmark::ClobberMemory();
  }
}

void autosize(benchmark::State& state) {
  BenchSession b;
  b.load(limitGraph(Family::PostScript), "graph.ps");
  b.addLabels();
  for (auto _ : state) {
    autosizeCopyblock(b.s());
    benchmark::DoNotOptimize(b.s().doc.copyblock.width);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLimitBytes);
}

void writeDocument(benchmark::State& state, Family family) {
  BenchSession b;
  b.load(limitGraph(family), fileNameOf(family));
  b.addLabels();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string doc = b.writeDocument();
    bytes = doc.size();
    benchmark::DoNotOptimize(doc.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["document_bytes"] = static_cast<double>(bytes);
}

// The print preview as F6 F3 makes it: the document written into memory,
// rendered by Ghostscript through the pipes and copied into the framebuffer.
// Wall time: the work is mostly Ghostscript's, in another process.
void printPreview(benchmark::State& state) {
  BenchSession b;
  b.load(limitGraph(Family::PostScript), "graph.ps");
  b.addLabels();
  Session& s = b.s();
  const int width = s.map.screenMaxX + 1, height = s.state.graphBottom;
  for (auto _ : state) {
    const std::string doc = b.writeDocument();
    const PreviewResult r = renderPreview(doc, s.doc.layout, s.map, width, height, s.gfx.framebuffer());
    if (!r.ok) {
      state.SkipWithError(r.reason.c_str());
      break;
    }
  }
}

// Ghostscript's own time for the same raster: the same options, the document
// read from a file and the raster written to /dev/null.
void ghostscriptSameRaster(benchmark::State& state) {
  BenchSession b;
  b.load(limitGraph(Family::PostScript), "graph.ps");
  b.addLabels();
  Session& s = b.s();
  const int width = s.map.screenMaxX + 1, height = s.state.graphBottom;
  const std::string file = b.path + ".preview.ps";
  test::writeFile(file, b.writeDocument());
  GhostscriptJob job;
  job.arguments = previewArguments(previewPlacement(s.doc.layout, s.map, width, height), width, height);
  for (std::string& a : job.arguments)
    if (a == "-sOutputFile=-") a = "-sOutputFile=/dev/null";
  job.arguments.push_back("-f");
  job.arguments.push_back(file);  // standard input stays empty
  for (auto _ : state) {
    const GhostscriptResult r = runGhostscript(job);
    if (!r.ok()) {
      state.SkipWithError(r.message.c_str());
      break;
    }
  }
}

void readBack(benchmark::State& state) {
  const std::string doc = documentWithLabels();
  BenchSession b;
  b.load(doc, "labelled.ps");
  for (auto _ : state) {
    announceLabels(b.s());
    readLabels(b.s().doc);
    benchmark::DoNotOptimize(b.s().doc.labels.head);
    state.PauseTiming();
    releaseAllLabels(b.s().doc.labels);
    state.ResumeTiming();
  }
  readLabels(b.s().doc);
  state.counters["labels"] = labelCount(b.s().doc.labels);
  state.counters["document_bytes"] = static_cast<double>(doc.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

BENCHMARK_CAPTURE(loadAndClassify, postscript, Family::PostScript)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadAndClassify, lips, Family::Lips)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadAndClassify, postscript_4MiB, Family::PostScript, kLargeBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadAndClassify, lips_4MiB, Family::Lips, kLargeBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintAtZoom, postscript_zoom1, Family::PostScript, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintAtZoom, postscript_zoom8, Family::PostScript, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintAtZoom, lips_zoom1, Family::Lips, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintAtZoom, lips_zoom8, Family::Lips, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintAtZoom, postscript_random_zoom1, Family::PostScript, 1, Shape::RandomLines)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintGraphOnly, postscript, Family::PostScript)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintGraphOnly, lips, Family::Lips)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintGraphOnly, postscript_random, Family::PostScript, Shape::RandomLines)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintGraphOnly, postscript_4MiB, Family::PostScript, Shape::Plot, kLargeBytes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(repaintGraphOnly, lips_4MiB, Family::Lips, Shape::Plot, kLargeBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(repaintLabelsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(selectionChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(labelMoveStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(autosize)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(writeDocument, postscript, Family::PostScript)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(writeDocument, lips, Family::Lips)->Unit(benchmark::kMicrosecond);
BENCHMARK(readBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(printPreview)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ghostscriptSameRaster)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tl::bench

BENCHMARK_MAIN();
