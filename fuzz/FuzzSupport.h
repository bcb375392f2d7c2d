// A headless platform and Session for one fuzz input: framebuffer, trace
// (kept nowhere), key script front end, kernel, console and files. Built
// fresh for every input so no state leaks from one run into the next.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Adapter.h"
#include "platform/Console.h"
#include "platform/Framebuffer.h"
#include "platform/Graph.h"
#include "platform/HeadlessFrontend.h"
#include "platform/Io.h"
#include "platform/KeyScript.h"
#include "platform/OutputFile.h"
#include "platform/Trace.h"
#include "session/Session.h"

namespace tl::fuzz {

struct FuzzRig {
  FuzzRig(KeyScript script, Adapter adapter);

  Framebuffer fb;
  Trace trace;
  std::unique_ptr<HeadlessFrontend> fe;
  std::unique_ptr<Io> io;
  std::unique_ptr<Graph> gfx;
  std::unique_ptr<Console> con;
  SystemFileSystem fs;
  std::unique_ptr<Session> session;

  Session& s() { return *session; }
};

// A new folder of this process under /tmp, removed with everything in it
// when the process ends normally; the process ends when it cannot be made
// (a fuzz run without a scratch folder is meaningless).
class ScratchDir {
 public:
  explicit ScratchDir(const char* purpose);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
// Removes everything inside dir (not dir itself).
void emptyDir(const std::string& dir);
// Whole file, or the process ends (the fixtures must be there).
std::string readFixture(const std::string& name);
// Writes bytes to path; the process ends when it cannot.
void writeWhole(const std::string& path, std::string_view bytes);

}  // namespace tl::fuzz
