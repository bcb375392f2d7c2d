// A fresh headless session for tests: framebuffer, trace, key script, kernel,
// console and the Session record, with helpers for files and fixtures.
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/GraphBuffer.h"
#include "platform/Adapter.h"
#include "platform/Console.h"
#include "platform/Framebuffer.h"
#include "platform/Graph.h"
#include "platform/HeadlessFrontend.h"
#include "platform/Io.h"
#include "platform/OutputFile.h"
#include "platform/Trace.h"
#include "session/Session.h"

namespace tl::test {

struct Rig {
  // keyScript uses the key script syntax ("F1 \"abc\" Enter").
  explicit Rig(std::string_view keyScript = "", Adapter adapter = Adapter::Vga);

  Framebuffer fb;
  Trace trace;
  std::unique_ptr<HeadlessFrontend> fe;
  std::unique_ptr<Io> io;
  std::unique_ptr<Graph> gfx;
  std::unique_ptr<Console> con;
  SystemFileSystem fs;
  std::unique_ptr<Session> session;

  Session& s() { return *session; }
  // Display start-up and screen map, as a cycle's start does them.
  void startDisplay();
  // The trace lines so far.
  std::string traceText() const { return trace.captured(); }
  // Loads bytes as if a file with them had been named (writes a temp file,
  // sets the command-line name, runs openGraph).
  void loadBytes(std::string_view bytes, const std::string& fileName = "graph.dat");
};

// The trace as lines; how often a line occurs; whether the wanted lines occur
// in this order (other lines may stand between them).
std::vector<std::string> traceLines(const Rig& rig);
int countLine(const Rig& rig, const std::string& wanted);
bool traceHasInOrder(const Rig& rig, const std::vector<std::string>& wanted);

// A one-bit bitmap (true = ink), row 0 at the top, as Ghostscript's raw PBM
// output gives it; readPbm reads such a file (false when it is not one).
struct Bitmap {
  int width = 0, height = 0;
  std::vector<bool> ink;
  bool at(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
};
bool readPbm(const std::string& path, Bitmap& out);

// A new empty folder for one test.
std::string tempDir();
std::string fixturePath(const std::string& name);  // tests/fixtures/<name>
std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);
// Number of pixels of colour c in the rectangle (inclusive).
int countColour(const Framebuffer& fb, int c, int x1 = 0, int y1 = 0, int x2 = 100000, int y2 = 100000);

// Puts body into the graph buffer as the loader leaves a file (byte 0 unused,
// the body from position 1, ten spare spaces behind it), the whole body the graph.
void setGraphBody(Session& s, std::string_view body, GraphKind kind);
// Fills g with bytes as the loader leaves a file, of the kind; the sections
// are given, or make the whole data the graph body.
void fillGraph(GraphBuffer& g, std::string_view bytes, GraphKind kind, const GraphSections& sections);
void fillGraph(GraphBuffer& g, std::string_view bytes, GraphKind kind);

// Runs the command loop: the exit code when the program ended (3 when the key
// script ran out), -1 when the loop returned.
int runCommandLoop(Session& s);

// Limits the size of files this process writes, as a full disk would.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    old = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit l = saved;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  rlimit saved{};
  void (*old)(int);
};

}  // namespace tl::test
