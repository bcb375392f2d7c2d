// Benchmarks of a figure on the screen: a zoom and a view move over a 1 MB
// figure (each draws Ghostscript's picture again), Ghostscript's own time
// for the same raster of the figure alone, and one step of a label move
// over the figure (drawn from the cached picture) to set beside the same
// step over a graph (labelMoveStep). Wall time where Ghostscript works.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSession.h"
#include "FigureSupport.h"
#include "labels/LabelCommands.h"
#include "page/CopyblockFrame.h"
#include "platform/Ghostscript.h"
#include "view/FigurePicture.h"

namespace tl::bench {
namespace {

// A plot of about 1 MB: 64,000 short lines of a random walk over a 7 x 5
// inch box, stroked a thousand at a time, as plotting programs write dense
// curves.
const PointBox kFigureBox{0, 0, 504, 360};
std::string megabyteFigure() {
  std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 504 360\n%%Creator: bench\n%%EndComments\n"
                    "/l { lineto } bind def /m { moveto } bind def\n0.3 setlinewidth\n";
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % 10000;
  };
  double x = 252, y = 180;
  char buf[64];
  while (eps.size() < 1000000) {
    std::snprintf(buf, sizeof buf, "%.2f %.2f m\n", x, y);
    eps += buf;
    for (int i = 0; i < 1000; ++i) {
      x = std::clamp(x + (next() / 10000.0 - 0.5) * 12, 2.0, 502.0);
      y = std::clamp(y + (next() / 10000.0 - 0.5) * 12, 2.0, 358.0);
      std::snprintf(buf, sizeof buf, "%.2f %.2f l\n", x, y);
      eps += buf;
    }
    eps += "stroke\n";
  }
  eps += "showpage\n%%EOF\n";
  return eps;
}

void loadFigure(BenchSession& b) {
  b.load(gen::makeGraph(gen::Family::PostScript, 0), "small.ps");
  Session& s = b.s();
  test::setFigure(s.doc, megabyteFigure(), kFigureBox);
  s.state.inputName = "figure.eps";
}

void failOnGhostscript(benchmark::State& state, const Session& s) {
  if (!s.figurePicture.reason().empty()) state.SkipWithError(s.figurePicture.reason().c_str());
}

// Zoom 1 and 2 in turn, each drawn again (Ghostscript renders every time).
void figureZoom(benchmark::State& state) {
  BenchSession b;
  loadFigure(b);
  b.addLabels();
  Session& s = b.s();
  int zoom = 1;
  for (auto _ : state) {
    zoom = 3 - zoom;
    b.setZoom(zoom);
    repaintWithFrame(s);
    failOnGhostscript(state, s);
  }
  state.counters["figure_bytes"] = static_cast<double>(s.doc.graph.dataLength());
  state.counters["renders"] = s.figurePicture.renders();
}

// The view moved by a fifth of the screen and back, at zoom 2.
void figureViewMove(benchmark::State& state) {
  BenchSession b;
  loadFigure(b);
  b.addLabels();
  Session& s = b.s();
  b.setZoom(2);
  int step = 63;
  for (auto _ : state) {
    step = -step;
    s.map.viewX = static_cast<int16_t>(s.map.viewX + step);
    s.gfx.clearViewPort();
    repaintWithFrame(s);
    failOnGhostscript(state, s);
  }
}

// Ghostscript alone on the figure file: the same device and raster size at
// zoom 1, the raster written to /dev/null.
void ghostscriptFigureAlone(benchmark::State& state) {
  BenchSession b;
  loadFigure(b);
  Session& s = b.s();
  const std::string file = b.path + ".figure.eps";
  test::writeFile(file, s.doc.graph.dataView());
  const FigureGeometry g{s.doc.figure, s.doc.layout, s.map, s.map.screenMaxX + 1, s.state.graphBottom};
  GhostscriptJob job;
  job.arguments = figureArguments(g);
  for (std::string& a : job.arguments)
    if (a == "-sOutputFile=-") a = "-sOutputFile=/dev/null";
  job.arguments.push_back("-f");
  job.arguments.push_back(file);
  for (auto _ : state) {
    const GhostscriptResult r = runGhostscript(job);
    if (!r.ok()) {
      state.SkipWithError(r.message.c_str());
      break;
    }
  }
}

// One step of a label move over the figure, as labelMoveStep over a graph.
void labelMoveStepOverFigure(benchmark::State& state) {
  auto b = std::make_unique<BenchSession>();
  auto prepare = [&b] {
    b = std::make_unique<BenchSession>();
    loadFigure(*b);
    b->addLabels();
    repaintWithFrame(b->s());
  };
  prepare();
  int steps = 0;
  for (auto _ : state) {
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
  state.counters["renders"] = b->s().figurePicture.renders();
}

}  // namespace

BENCHMARK(figureZoom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(figureViewMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ghostscriptFigureAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(labelMoveStepOverFigure)->Unit(benchmark::kMicrosecond);

}  // namespace tl::bench
