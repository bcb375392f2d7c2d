// Fuzz target: arbitrary bytes as a graph file. They go through the load
// (kind detection and, for PostScript, the header reader), the per-graph
// reset, the label read-back, a full repaint, the first selection, the
// autosize and a save into memory; the document saved is then opened again
// the same way. The last input byte picks the display adapter, so the
// screen mappings of every mode size are exercised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "graphin/DocumentReader.h"
#include "shell/OpenGraph.h"
#include "labels/LabelDraw.h"
#include "graphin/ReadBack.h"
#include "page/CopyblockFrame.h"
#include "page/Autosize.h"
#include "page/CopyblockMenu.h"
#include "platform/ProgramExit.h"
#include "psout/DocumentWriter.h"
#include "shell/DisplayStart.h"
#include "shell/ProgramDriver.h"
#include "view/ScreenMap.h"

namespace {

using tl::Adapter;

constexpr Adapter kAdapters[] = {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::HercMono, Adapter::Att400};

const std::string& scratchDir() {
  static const tl::fuzz::ScratchDir dir("graph");
  return dir.path();
}

// One cycle's reading stages on the given bytes; returns the saved document
// (empty when the file was refused).
std::string loadAndSave(std::string_view bytes, Adapter adapter) {
  tl::fuzz::FuzzRig rig(tl::KeyScript{}, adapter);
  tl::Session& s = rig.s();
  const std::string path = scratchDir() + "/graph.dat";
  tl::fuzz::writeWhole(path, bytes);
  s.state.haveCommandLineName = true;
  s.state.commandLineName = path;
  s.state.firstPass = true;
  std::string saved;
  try {
    tl::startDisplay(s);
    tl::computeScreenMap(s);
    tl::openGraph(s);
    tl::perGraphReset(s);
    tl::announceLabels(s);
    if (s.state.inputName.empty()) return saved;
    tl::repaintWithFrame(s);
    tl::selectNext(s);
    tl::autosizeCopyblock(s);
    tl::repaintWithFrame(s);
    tl::MemoryOutput out;
    tl::writeDocument(s.doc, out);
    saved = out.bytes();
  } catch (const tl::ProgramExit&) {
    // A stage asked for a key the empty script does not have: the run ends
    // as the headless program would end it.
  }
  tl::releaseAllLabels(s.doc.labels);
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > tl::kMaxGraphFile + 16) return -1;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Adapter adapter = size == 0 ? Adapter::Vga : kAdapters[data[size - 1] % std::size(kAdapters)];
  const std::string saved = loadAndSave(bytes, adapter);
  // A document this program wrote must open again without harm.
  if (!saved.empty() && saved.size() <= tl::kMaxGraphFile) loadAndSave(saved, adapter);
  return 0;
}
