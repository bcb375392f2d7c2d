// Writes the screen after a full repaint of each benchmark graph, as raw
// framebuffer bytes (one colour index per screen pixel, rows top down), at
// zoom 1, 2, 4 and 8 and with a moved viewpoint, so that two builds can be
// compared byte for byte after a change to the repaint's hot paths.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "page/CopyblockFrame.h"
#include "view/ScreenMap.h"

namespace {

void writeChecked(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

struct ShotView {
  const char* name;
  int zoom;
  int moveX, moveY;  // unzoomed pixels added to the viewpoint
};

constexpr ShotView kViews[] = {{"z1", 1, 0, 0}, {"z2", 2, 0, 0}, {"z4", 4, 0, 0},
                           {"z8", 8, 0, 0}, {"moved", 2, 137, -61}, {"moved8", 8, -203, 95}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_shots FOLDER\n");
    return 2;
  }
  using namespace tl;
  try {
    for (gen::Shape shape : {gen::Shape::Plot, gen::Shape::RandomLines}) {
      const std::string prefix = std::string(argv[1]) + (shape == gen::Shape::Plot ? "/" : "/random_");
      struct Input {
        const char* name;
        std::string bytes;
        const char* file;
        bool labels;
      };
      const Input inputs[] = {
          {"ps", bench::limitGraph(gen::Family::PostScript, shape), "graph.ps", true},
          {"lips", bench::limitGraph(gen::Family::Lips, shape), "graph.lip", true},
          {"readback", bench::documentWithLabels(shape), "labelled.ps", false},
      };
      for (const Input& in : inputs) {
        for (const ShotView& v : kViews) {
          bench::BenchSession b;
          b.load(in.bytes, in.file);
          if (in.labels) b.addLabels();
          b.setZoom(v.zoom);
          b.s().map.viewX = static_cast<int16_t>(b.s().map.viewX + v.moveX);
          b.s().map.viewY = static_cast<int16_t>(b.s().map.viewY + v.moveY);
          repaintWithFrame(b.s());
          writeChecked(prefix + in.name + "_" + v.name + ".raw", b.rig.fb.pixels);
        }
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_shots: %s\n", e.what());
    return 1;
  }
  return 0;
}
