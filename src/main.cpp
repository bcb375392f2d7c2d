// The program: parses the command line, builds the platform (framebuffer,
// trace, front end, kernel, console, files) and the session, runs the
// program and ends with its exit code: 0 quit, 1 display cannot start or the
// trace or a screenshot could not be written, 2 bad command line (an
// unreadable key script, a trace or screenshot naming the graph file),
// 3 key script ended (headless). --export writes its file without a display
// and ends: 0 written, 1 not.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/Framebuffer.h"
#include "platform/Frontend.h"
#include "platform/Graph.h"
#include "platform/HeadlessFrontend.h"
#include "platform/Io.h"
#include "platform/KeyScript.h"
#include "platform/OutputFile.h"
#include "platform/Png.h"
#include "platform/ProgramExit.h"
#include "platform/ScriptedFrontend.h"
#include "platform/TempFileGuard.h"
#include "platform/Trace.h"
#include "shell/CommandLineExport.h"
#include "shell/ProgramDriver.h"
#include "session/ProgramState.h"
#include "session/Session.h"
#ifdef TAGLINER_WINDOW
#include "platform/window/WindowFrontend.h"
#endif

namespace {

constexpr int kExitQuit = 0;
constexpr int kExitNoDisplay = 1;
// The trace or a screenshot could not be written.
constexpr int kExitOutputFailed = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitScriptEnded = 3;
// An internal failure (out of memory, a broken invariant): not a user error.
constexpr int kExitInternal = 4;

int badCommandLine(const std::string& reason) {
  std::cerr << "tagliner: " << reason << "\n";
  return kExitBadCommandLine;
}

// Reads the whole of an open descriptor; false on a read error.
bool readAll(int fd, std::string& text) {
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(block, static_cast<size_t>(n));
  }
}

// The key script's text from a file or, for "-", standard input. A folder
// or anything that cannot be read is an error, not an empty script.
bool readScriptText(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    if (!readAll(STDIN_FILENO, text)) {
      error = "cannot read the key script from standard input: " + std::string(std::strerror(errno));
      return false;
    }
    return true;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read key script '" + path + "': " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    ok = false;
  }
  ok = ok && readAll(fd, text);
  const int readError = errno;
  ::close(fd);
  if (!ok) error = "cannot read key script '" + path + "': " + std::strerror(readError);
  return ok;
}

// True when the two names are one file: the same file when both exist, else
// the same place once the folders on the way are resolved.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
  const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
  if (ea || eb) return a == b;
  return ca == cb;
}

// The trace and every screenshot are written by the run: none of them may
// name the graph file, which they would overwrite. Empty when none does.
std::string outputNamingTheGraph(const tl::Options& o, const tl::KeyScript& script) {
  if (!o.graphFile) return {};
  std::vector<std::string> outputs;
  if (o.tracePath) outputs.push_back(*o.tracePath);
  if (o.screenshotPath) outputs.push_back(*o.screenshotPath);
  for (const auto& k : script.keys) outputs.insert(outputs.end(), k.shotsBefore.begin(), k.shotsBefore.end());
  outputs.insert(outputs.end(), script.shotsAtEnd.begin(), script.shotsAtEnd.end());
  for (const auto& out : outputs)
    if (sameFile(out, *o.graphFile)) return out;
  return {};
}

// Headless: the script alone. In a window: the script's keys are typed
// first, then the keyboard takes over.
std::unique_ptr<tl::ScriptedFrontend> makeFrontend(const tl::Options& o, tl::KeyScript script,
                                                   const tl::Framebuffer& fb) {
  if (o.headless) return std::make_unique<tl::HeadlessFrontend>(std::move(script));
#ifdef TAGLINER_WINDOW
  tl::WindowOptions w;
  w.scale = o.scale;
  w.title = "tagliner" + (o.graphFile ? " - " + *o.graphFile : std::string());
  std::unique_ptr<tl::Frontend> window = tl::makeWindowFrontend(w, fb);
  if (!window) return nullptr;
  return std::make_unique<tl::ScriptedFrontend>(std::move(window), std::move(script),
                                                tl::ScriptedFrontend::AfterScript::Keyboard);
#else
  (void)fb;
  return nullptr;
#endif
}

int run(const tl::Options& o) {
  tl::KeyScript script;
  if (o.keysPath) {
    std::string text, error;
    if (!readScriptText(*o.keysPath, text, error)) return badCommandLine(error);
    auto parsed = tl::parseKeyScript(text, error);
    if (!parsed) return badCommandLine("key script: " + error);
    script = std::move(*parsed);
  }

  if (const std::string clash = outputNamingTheGraph(o, script); !clash.empty())
    return badCommandLine("'" + clash + "' names the graph file; the trace and screenshots need names of their own");

  tl::Trace trace;
  if (o.tracePath && !trace.open(*o.tracePath)) {
    std::cerr << "tagliner: cannot create trace file '" << *o.tracePath << "': " << std::strerror(errno) << "\n";
    return kExitOutputFailed;
  }

  tl::Framebuffer fb;
  std::unique_ptr<tl::ScriptedFrontend> fe = makeFrontend(o, std::move(script), fb);
  if (!fe) {
    // No window can be shown: the display start-up's own message.
    std::cout << "sorry - can't initialize graphics mode\n";
    trace.text("sorry - can't initialize graphics mode");
    trace.newline();
    trace.exit(kExitNoDisplay);
    if (!trace.close()) std::cerr << "tagliner: could not write the trace file\n";
    return kExitNoDisplay;
  }

  tl::Io io(*fe, trace, fb);
  tl::Graph gfx(fb, o.adapter);
  tl::Console con(gfx, io, trace);
  tl::SystemFileSystem fs;
  tl::Session session(gfx, con, io, fs);
  if (o.graphFile) {
    session.state.haveCommandLineName = true;
    session.state.commandLineName = *o.graphFile;
  }

  int code = kExitQuit;
  try {
    code = tl::runProgram(session);
  } catch (const tl::ProgramExit& e) {
    code = e.code;
  } catch (const std::bad_alloc&) {
    std::cerr << "tagliner: out of memory\n";
    code = kExitInternal;
  } catch (const std::exception& e) {
    std::cerr << "tagliner: internal error: " << e.what() << "\n";
    code = kExitInternal;
  }
  std::cout.flush();
  if (code == kExitScriptEnded) std::cerr << "key script ended\n";

  // Screenshots and the trace that could not be written make a run that
  // otherwise ended well fail.
  fe->finish(fb);
  bool outputsWritten = true;
  for (const auto& f : fe->failedShots()) {
    std::cerr << "tagliner: could not write screenshot '" << f << "'\n";
    outputsWritten = false;
  }
  if (o.screenshotPath && !tl::writePng(fb, *o.screenshotPath)) {
    std::cerr << "tagliner: could not write screenshot '" << *o.screenshotPath << "'\n";
    outputsWritten = false;
  }
  if (!outputsWritten && code == kExitQuit) code = kExitOutputFailed;
  trace.exit(code);
  if (!trace.close()) {
    std::cerr << "tagliner: could not write the trace file '" << *o.tracePath << "'\n";
    if (code == kExitQuit) code = kExitOutputFailed;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  tl::ignoreFileSizeSignal();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  auto options = tl::parseCommandLine(args, error);
  if (!options) return badCommandLine(error);
  if (options->help) {
    std::cout << tl::usageText();
    return std::cout.flush() ? kExitQuit : kExitBadCommandLine;
  }
  if (options->version) {
    std::cout << tl::kVersionText << "\n";
    return std::cout.flush() ? kExitQuit : kExitBadCommandLine;
  }
  if (options->exportPath) {
    const int code = tl::exportFromCommandLine(*options->exportPath, options->graphFile, options->adapter, error);
    if (code != tl::kExportWritten) std::cerr << "tagliner: " << error << "\n";
    return code;
  }
  return run(*options);
}
