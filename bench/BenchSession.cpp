// Sessions and graphs for the benchmarks (see BenchSession.h). Label
// positions are unzoomed screen pixels (y down).
#include "BenchSession.h"

#include <random>
#include <stdexcept>

#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"
#include "shell/OpenGraph.h"
#include "shell/ProgramDriver.h"

namespace tl::bench {

namespace {
// One fixed seed serves limitGraph, largeGraph, addLabels and documentWithLabels, so every run
// builds the same graphs and label sets and timings stay comparable between runs.
constexpr unsigned kSeed = 7;
}

std::string limitGraph(gen::Family family, gen::Shape shape) { return gen::makeGraph(family, kLimitBytes, kSeed, shape); }
std::string largeGraph(gen::Family family) { return gen::makeGraph(family, kLargeBytes, kSeed); }

// The display is started before any load, since load and setZoom work on a session whose screen is
// already up.
BenchSession::BenchSession(std::string_view keys) : rig(keys) { rig.startDisplay(); }

// The file is named fileName inside the temp folder, so two loads with the same name overwrite
// each other's bytes.
void BenchSession::load(std::string_view bytes, const std::string& fileName) {
  path = test::tempDir() + "/" + fileName;
  test::writeFile(path, bytes);
  reload();
  perGraphReset(s());
  // Every benchmark starts from the graph alone; the read-back benchmark
  // reads the file's labels itself.
  releaseLabels(s());
}

// The file is opened as if named on the command line on a first pass; an empty graph block
// afterwards means the load was refused, which throws.
void BenchSession::reload() {
  ProgramState& st = s().state;
  st.haveCommandLineName = true;
  st.commandLineName = path;
  st.firstPass = true;
  openGraph(s());
  if (s().doc.graph.dataLength() == 0) throw std::runtime_error("benchmark graph did not load: " + path);
}

// The generator is reseeded on every call, so each session gets identical labels: sizes alternate
// 12 and 20, styles cycle 0 to 4, every tenth (i = 9, 19, …) is vertical and every seventh (i = 6,
// 13, …) opaque.
void BenchSession::addLabels(int count) {
  static constexpr int16_t kSizes[] = {12, 20};
  std::mt19937 rng(kSeed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < count; ++i) {
    Label* l = insertLabel(s().doc.labels);
    initLabel(s(), *l);
    char text[32];
    std::snprintf(text, sizeof text, "Label %03d peak flux", i);
    l->text = text;
    l->x = static_cast<uint16_t>(pick(20, 520));
    l->y = static_cast<uint16_t>(pick(40, 420));
    l->pointSize = kSizes[i % 2];
    l->fontStyle = static_cast<uint8_t>(i % 5);
    l->direction = i % 10 == 9 ? 1 : 0;
    l->background = i % 7 == 6 ? 1 : 0;
    setLabelTextStyle(s(), *l);
  }
  selectNext(s());
}

std::string BenchSession::writeDocument() {
  MemoryOutput out;
  // Room for twice the load limit keeps the string from growing during a timed write.
  out.bytes().reserve(2 * kLimitBytes);
  if (!tl::writeDocument(s().doc, out).ok) throw std::runtime_error("benchmark document was not written");
  return std::move(out.bytes());
}

// The centre is divided by the zoom with truncation: a centre of 321 becomes 160 at zoom 2.
void BenchSession::setZoom(int zoom) {
  ScreenMap& m = s().map;
  computeScreenMap(s());
  m.zoom = static_cast<int16_t>(zoom);
  m.centreX = static_cast<int16_t>(m.centreX / zoom);
  m.centreY = static_cast<int16_t>(m.centreY / zoom);
  s().gfx.clearViewPort();
}

// Each failed attempt shrinks the graph by the overshoot plus 16 bytes: a 66,000-byte document
// makes the next graph 516 bytes smaller; after 8 misses it throws.
std::string documentWithLabels(gen::Shape shape) {
  size_t graphBytes = kLimitBytes;
  for (int attempt = 0; attempt < 8; ++attempt) {
    BenchSession b;
    b.load(gen::makeGraph(gen::Family::PostScript, graphBytes, kSeed, shape), "graph.ps");
    b.addLabels();
    std::string doc = b.writeDocument();
    if (doc.size() <= kLimitBytes) return doc;
    graphBytes -= doc.size() - kLimitBytes + 16;
  }
  throw std::runtime_error("no document with labels fits the load limit");
}

}  // namespace tl::bench
