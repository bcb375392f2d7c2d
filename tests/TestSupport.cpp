/*
 * Test helpers around a headless session. Rig builds the whole object graph from a key script and
 * the trace, file and framebuffer helpers inspect what a run left behind. tempDir hands out fresh
 * folders under /tmp that are removed at program end. fillGraph puts bytes into a graph buffer
 * with sections covering the body, and runCommandLoop turns the ProgramExit that ends the loop
 * into a plain exit code.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>
#include <unistd.h>

#include "shell/OpenGraph.h"
#include "platform/KeyScript.h"
#include "platform/ProgramExit.h"
#include "shell/CommandLoop.h"
#include "shell/DisplayStart.h"
#include "view/ScreenMap.h"

namespace tl::test {

Rig::Rig(std::string_view keyScript, Adapter adapter) {
  std::string error;
  // A script that will not parse throws here, before any object is built.
  auto script = parseKeyScript(keyScript, error);
  if (!script) throw std::runtime_error("bad key script: " + error);
  // Capture is switched on before any object that can write to the trace exists.
  trace.captureInMemory(true);
  fe = std::make_unique<HeadlessFrontend>(std::move(*script));
  // Each later object takes references to earlier ones (fe, trace, fb, gfx, io), so this order of
  // construction must stay.
  io = std::make_unique<Io>(*fe, trace, fb);
  gfx = std::make_unique<Graph>(fb, adapter);
  con = std::make_unique<Console>(*gfx, *io, trace);
  session = std::make_unique<Session>(*gfx, *con, *io, fs);
}

void Rig::startDisplay() {
  tl::startDisplay(*session);
  computeScreenMap(*session);
}

void Rig::loadBytes(std::string_view bytes, const std::string& fileName) {
  std::string dir = tempDir();
  std::string path = dir + "/" + fileName;
  writeFile(path, bytes);
  // openGraph reads the file through the command-line name, as if it had been given at start-up,
  // with firstPass set.
  session->state.haveCommandLineName = true;
  session->state.commandLineName = path;
  session->state.firstPass = true;
  openGraph(*session);
}

std::vector<std::string> traceLines(const Rig& rig) {
  std::vector<std::string> lines;
  std::istringstream in(rig.traceText());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int countLine(const Rig& rig, const std::string& wanted) {
  int n = 0;
  for (const auto& line : traceLines(rig))
    if (line == wanted) ++n;
  return n;
}

bool traceHasInOrder(const Rig& rig, const std::vector<std::string>& wanted) {
  size_t at = 0;
  // A greedy subsequence match: for wanted {a, b}, the trace a, c, b gives true and b, a gives
  // false.
  for (const auto& line : traceLines(rig))
    if (at < wanted.size() && line == wanted[at]) ++at;
  return at == wanted.size();
}

bool readPbm(const std::string& path, Bitmap& out) {
  std::string data = readFile(path);
  if (data.rfind("P4", 0) != 0) return false;
  size_t pos = 2;
  auto number = [&](int& v) {
    // Alternates between skipping white space and skipping whole '#' comment lines until neither
    // applies.
    for (;;) {
      while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\n' || data[pos] == '\r' || data[pos] == '\t'))
        ++pos;
      if (pos >= data.size() || data[pos] != '#') break;
      while (pos < data.size() && data[pos] != '\n') ++pos;  // a comment line
    }
    if (pos >= data.size() || data[pos] < '0' || data[pos] > '9') return false;
    v = 0;
    while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9') v = v * 10 + (data[pos++] - '0');
    return true;
  };
  if (!number(out.width) || !number(out.height)) return false;
  ++pos;  // the single white-space byte before the raster
  size_t rowBytes = static_cast<size_t>(out.width + 7) / 8;
  // Rows are whole bytes, so for width 10 each row takes 2 bytes and the raster needs 2 × height
  // bytes after pos.
  if (data.size() < pos + rowBytes * out.height) return false;
  out.ink.assign(static_cast<size_t>(out.width) * out.height, false);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      auto byte = static_cast<uint8_t>(data[pos + y * rowBytes + x / 8]);
      // Pixels fill each byte from its top bit: x = 10 reads byte 1 shifted right by 5.
      out.ink[static_cast<size_t>(y) * out.width + x] = (byte >> (7 - x % 8)) & 1;
    }
  return true;
}

namespace {
// The folders tempDir made, removed when the test program ends (by the
// process that made them only), so runs leave nothing behind in /tmp.
struct MadeFolders {
  // The owner check stops a forked child, which also runs static destructors when it exits, from
  // removing the parent's folders.
  pid_t owner = getpid();
  std::vector<std::string> paths;
  ~MadeFolders() {
    if (getpid() != owner) return;
    std::error_code ignored;
    for (const auto& p : paths) std::filesystem::remove_all(p, ignored);
  }
};
}  // namespace

std::string tempDir() {
  // A function-local static, so it is built on the first call and destroyed at program end.
  static MadeFolders made;
  char tmpl[] = "/tmp/tagliner-test-XXXXXX";
  char* d = mkdtemp(tmpl);
  if (!d) throw std::runtime_error("mkdtemp failed");
  // mkdtemp fills in tmpl itself, so d points into this local array and is copied into the string
  // here.
  made.paths.emplace_back(d);
  return d;
}

std::string fixturePath(const std::string& name) { return std::string(TAGLINER_SOURCE_DIR) + "/tests/fixtures/" + name; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int countColour(const Framebuffer& fb, int c, int x1, int y1, int x2, int y2) {
  int n = 0;
  // The inclusive rectangle is clipped to the framebuffer, so the large defaults count the whole
  // screen.
  for (int y = std::max(0, y1); y <= std::min(fb.height - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(fb.width - 1, x2); ++x)
      if (fb.at(x, y) == c) ++n;
  return n;
}

void setGraphBody(Session& s, std::string_view body, GraphKind kind) { fillGraph(s.doc.graph, body, kind); }

void fillGraph(GraphBuffer& g, std::string_view bytes, GraphKind kind, const GraphSections& sections) {
  g.fill(bytes);
  g.setKind(kind);
  g.setSections(sections);
}

void fillGraph(GraphBuffer& g, std::string_view bytes, GraphKind kind) {
  GraphSections whole;
  whole.bodyStart = 1;
  // A PostScript body ends where its end marker's line would start.
  whole.graphEnd = static_cast<GraphPos>(bytes.size() + (kind == GraphKind::PostScript ? 1 : 0));
  fillGraph(g, bytes, kind, whole);
}

int runCommandLoop(Session& s) {
  try {
    commandLoop(s);
  } catch (const ProgramExit& e) {
    // The code carried by ProgramExit is returned. -1 is returned only when commandLoop returns
    // without throwing.
    return e.code;
  }
  return -1;
}

}  // namespace tl::test
