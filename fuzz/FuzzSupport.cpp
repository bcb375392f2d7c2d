// Scratch folders and fixture files for the fuzz targets, and the headless
// rig they run the program on.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tl::fuzz {

// Built in dependency order: Io needs the front end, trace and framebuffer, Console needs Graph
// and Io, Session needs everything, so it is destroyed first.
FuzzRig::FuzzRig(KeyScript script, Adapter adapter) {
  fe = std::make_unique<HeadlessFrontend>(std::move(script));
  io = std::make_unique<Io>(*fe, trace, fb);
  gfx = std::make_unique<Graph>(fb, adapter);
  con = std::make_unique<Console>(*gfx, *io, trace);
  session = std::make_unique<Session>(*gfx, *con, *io, fs);
}

// mkdtemp fills in the six X's in the string's own buffer; failure ends the process.
ScratchDir::ScratchDir(const char* purpose) : path_(std::string("/tmp/tagliner-fuzz-") + purpose + "-XXXXXX") {
  if (!mkdtemp(path_.data())) {
    std::perror("tagliner fuzz: mkdtemp");
    std::abort();
  }
}

// Errors are ignored so teardown never throws.
ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Errors of the listing and of each removal are ignored; a missing folder leaves nothing to do.
void emptyDir(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

std::string readFixture(const std::string& name) {
  const std::string path = std::string(TAGLINER_SOURCE_DIR) + "/tests/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  if (in) ss << in.rdbuf();
  if (!in || in.bad()) {
    std::fprintf(stderr, "tagliner fuzz: cannot read %s\n", path.c_str());
    std::abort();
  }
  return ss.str();
}

// The stream is closed before it is checked, so a failed flush also ends the process.
void writeWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "tagliner fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

}  // namespace tl::fuzz
