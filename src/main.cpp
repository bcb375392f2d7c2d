// The program: parses the command line, builds the platform (framebuffer,
// trace, front end, kernel, console, files) and the session, runs the
// program and ends with its exit code: 0 quit, 1 display cannot start,
// 2 bad command line, 3 key script ended (headless). --export writes its
// file without a display and ends: 0 written, 1 not.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>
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
constexpr int kExitBadCommandLine = 2;
constexpr int kExitScriptEnded = 3;
// An internal failure (out of memory, a broken invariant): not a user error.
constexpr int kExitInternal = 4;

int badCommandLine(const std::string& reason) {
  std::cerr << "tagliner: " << reason << "\n";
  return kExitBadCommandLine;
}

// The key script's text from a file or, for "-", standard input.
bool readScriptText(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      error = "cannot read the key script from standard input";
      return false;
    }
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read key script '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = "cannot read key script '" + path + "'";
    return false;
  }
  text = ss.str();
  return true;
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

  tl::Trace trace;
  if (o.tracePath && !trace.open(*o.tracePath))
    return badCommandLine("cannot create trace file '" + *o.tracePath + "': " + std::strerror(errno));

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

  fe->finish(fb);
  for (const auto& f : fe->failedShots()) std::cerr << "tagliner: could not write screenshot '" << f << "'\n";
  if (o.screenshotPath && !tl::writePng(fb, *o.screenshotPath))
    std::cerr << "tagliner: could not write screenshot '" << *o.screenshotPath << "'\n";
  trace.exit(code);
  if (!trace.close()) std::cerr << "tagliner: could not write the trace file '" << *o.tracePath << "'\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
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
