// Fuzz target: the whole headless program on a fixture graph, with keys made
// from the input bytes. Byte 0 picks the fixture (or none: the name is
// then asked for and typed like every other key), byte 1 the display
// adapter; each further byte is one key (at most kMaxKeys): its low six bits
// pick the key from a table of the keys the menus use (KeyTable.h), its top
// two bits the time before it arrives (200 ms, at once as when held down,
// 50 ms, 1 s).
// The run ends when the script does. The process works in a scratch folder
// of its own and gives the graph by absolute path; typed names cannot hold
// a '/', and device names are routed into the scratch folder, so no run
// writes anywhere else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KeyTable.h"
#include "labels/WorkingCopy.h"
#include "platform/ProgramExit.h"
#include "shell/ProgramDriver.h"

namespace {

using tl::Adapter;

constexpr size_t kMaxKeys = 400;

const char* const kFixtures[] = {"orrery.lip", "orreryps.ps", "tagliner_written.ps", "marksmith-font2.lip",
                                 "marksmith-page.lip", "readback_sizes.ps"};
constexpr Adapter kAdapters[] = {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::HercMono};

struct Fixtures {
  std::vector<std::string> bytes;
};

const std::string& scratchDir() {
  static const tl::fuzz::ScratchDir dir("keys");
  static const bool entered = [] {
    if (chdir(dir.path().c_str()) != 0) {
      std::perror("tagliner fuzz: chdir");
      std::abort();
    }
    return true;
  }();
  (void)entered;
  return dir.path();
}

const Fixtures& fixtures() {
  static const Fixtures f = [] {
    Fixtures all;
    for (const char* name : kFixtures) all.bytes.push_back(tl::fuzz::readFixture(name));
    return all;
  }();
  return f;
}

tl::KeyScript scriptFrom(const uint8_t* data, size_t size) {
  tl::KeyScript script;
  for (size_t i = 0; i < size && i < kMaxKeys; ++i) {
    const tl::fuzz::FuzzKey& k = tl::fuzz::kFuzzKeys[data[i] & 0x3f];
    tl::ScriptKey key;
    key.bytes = k.first == 0 ? std::vector<uint8_t>{0, k.second} : std::vector<uint8_t>{k.first};
    key.gapMs = tl::fuzz::kFuzzGaps[data[i] >> 6];
    script.keys.push_back(std::move(key));
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratchDir();
  fixtures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return -1;
  const std::string& dir = scratchDir();
  tl::fuzz::emptyDir(dir);
  // Every fixture is there, and three under names the key table can type.
  for (size_t i = 0; i < std::size(kFixtures); ++i) tl::fuzz::writeWhole(dir + "/" + kFixtures[i], fixtures().bytes[i]);
  tl::fuzz::writeWhole(dir + "/a", fixtures().bytes[2]);
  tl::fuzz::writeWhole(dir + "/b", fixtures().bytes[1]);
  tl::fuzz::writeWhole(dir + "/c", fixtures().bytes[0]);
  const size_t pick = data[0] % (std::size(kFixtures) + 1);

  tl::fuzz::FuzzRig rig(scriptFrom(data + 2, size - 2), kAdapters[data[1] % std::size(kAdapters)]);
  rig.fs.setDeviceRoot(dir);
  tl::Session& s = rig.s();
  if (pick < std::size(kFixtures)) {
    s.state.haveCommandLineName = true;
    s.state.commandLineName = dir + "/" + kFixtures[pick];
  }
  try {
    tl::runProgram(s);
  } catch (const tl::ProgramExit&) {
    // The script ended (or the display refused the adapter).
  }
  tl::releaseAllLabels(s.doc.labels);
  return 0;
}
