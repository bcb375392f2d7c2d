// The command line: [--adapter NAME] [--scale N] [--headless] [--keys SCRIPT]
// [--trace FILE] [--screenshot FILE] [GRAPHFILE], --export FILE [GRAPHFILE],
// --help, --version.
// Options also take the form --name=VALUE; "--" ends the options.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Adapter.h"

namespace tl {

struct Options {
  Adapter adapter = Adapter::Vga;
  int scale = 0;  // 0: the largest that fits the desktop
  bool headless = false;
  std::optional<std::string> keysPath;  // "-" for standard input
  std::optional<std::string> tracePath;
  std::optional<std::string> screenshotPath;
  std::optional<std::string> graphFile;
  // --export FILE: write FILE and end, with no display and no keys.
  std::optional<std::string> exportPath;
  bool help = false;
  bool version = false;
};

// Largest --scale accepted.
constexpr int kMaxScale = 16;

// Parses the arguments after the program name; on error returns nothing with
// a one-line reason in error. --help and --version end the parsing at once.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();

}  // namespace tl
