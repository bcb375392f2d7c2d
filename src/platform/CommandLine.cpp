// Command-line parsing. Every failure gives one line naming the argument.
#include "platform/CommandLine.h"

#include <charconv>

namespace tl {
namespace {

// These options take a value, either as "--name=VALUE" or as the next argument. --headless, --help
// and --version take none and are handled before this test.
bool isValueOption(const std::string& name) {
  return name == "--adapter" || name == "--scale" || name == "--keys" || name == "--trace" ||
         name == "--screenshot" || name == "--export";
}

// The options that need a display or keys, which an export has neither of.
std::optional<std::string> displayOption(const Options& o) {
  // Checked in this fixed order, so the first option found is the one named: with both --headless
  // and --keys set, the message names --headless.
  if (o.headless) return "--headless";
  if (o.keysPath) return "--keys";
  if (o.tracePath) return "--trace";
  if (o.screenshotPath) return "--screenshot";
  // A scale of 0 means --scale was not given, because parsing rejects 0.
  if (o.scale != 0) return "--scale";
  return std::nullopt;
}

}  // namespace

// Reads left to right in one pass. A repeated option overwrites its earlier value, and only the
// first error is reported.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is one character long, so it is taken as the graph file. After "--", every
    // argument is a graph file, including ones that start with '-'.
    bool isOption = !optionsEnded && a.size() > 1 && a[0] == '-';
    if (!isOption) {
      if (o.graphFile) {
        error = "unexpected argument '" + a + "' (only one graph file can be named)";
        return std::nullopt;
      }
      o.graphFile = a;
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> value;
    // Splits at the first '=' only for arguments that begin with "--": "--scale=3" gives "--scale"
    // and "3", while "-h=x" keeps its whole name and is reported as unknown.
    if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    // Returns at once, so arguments after --help are not checked. An error before it has already
    // returned.
    if (name == "--help" || name == "-h") {
      o.help = true;
      return o;
    }
    if (name == "--version") {
      o.version = true;
      return o;
    }
    if (name == "--headless") {
      if (value) {
        error = "option '--headless' takes no value";
        return std::nullopt;
      }
      o.headless = true;
      continue;
    }
    if (!isValueOption(name)) {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value";
        return std::nullopt;
      }
      // The next argument is taken even if it starts with '-': "--keys --trace" sets keysPath to
      // "--trace".
      value = args[++i];
    }
    if (name == "--adapter") {
      auto ad = adapterFromName(*value);
      if (!ad) {
        error = "unknown adapter '" + *value +
                "' (use cga, mcga, ega, ega64, egamono, ibm8514, herc, att400, vga, pc3270 or none)";
        return std::nullopt;
      }
      o.adapter = *ad;
    } else if (name == "--scale") {
      int n = 0;
      const char* first = value->data();
      const char* last = first + value->size();
      // from_chars must use up the whole value, so "3x" and "+3" both fail.
      auto [end, ec] = std::from_chars(first, last, n);
      if (ec != std::errc() || end != last || n < 1 || n > kMaxScale) {
        error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" + *value + "'";
        return std::nullopt;
      }
      o.scale = n;
    } else if (value->empty()) {
      error = "option '" + name + "' needs a non-empty value";
      return std::nullopt;
    } else if (name == "--keys") {
      o.keysPath = *value;
    } else if (name == "--trace") {
      o.tracePath = *value;
    } else if (name == "--export") {
      o.exportPath = *value;
    } else {
      o.screenshotPath = *value;
    }
  }
  // Tested before the headless rule, so --export never needs --keys.
  if (o.exportPath) {
    if (auto other = displayOption(o)) {
      error = "--export cannot be combined with " + *other;
      return std::nullopt;
    }
    return o;
  }
  if (o.headless && !o.keysPath) {
    error = "--headless needs --keys SCRIPT";
    return std::nullopt;
  }
  return o;
}

std::string usageText() {
  return "Usage: tagliner [--adapter NAME] [--scale N] [--headless] [--keys SCRIPT]\n"
         "                [--trace FILE] [--screenshot FILE] [GRAPHFILE]\n"
         "Label a plotted graph and write it as one PostScript file.\n"
         "\n"
         "  --adapter NAME     display adapter to emulate: cga, mcga, ega, ega64, egamono,\n"
         "                     ibm8514, herc, att400, vga (default), pc3270, none\n"
         "  --scale N          window pixels per screen pixel (default: largest that fits)\n"
         "  --headless         no window; keys come only from the key script, time is virtual\n"
         "  --keys SCRIPT      key script to type first ('-' reads standard input)\n"
         "  --trace FILE       write one line per console event to FILE\n"
         "  --screenshot FILE  write the screen as PNG when the program ends\n"
         "  --export FILE      write the labelled graph to FILE and end, without a display:\n"
         "                     .pdf PDF, .eps EPS, .png PNG at 300 ppi, other names PostScript\n"
         "  --help             show this help\n"
         "  --version          show the version\n"
         "\n"
         "Exit codes: 0 quit, 1 display cannot start or trace/screenshot not written,\n"
         "2 bad command line, 3 key script ended.\n"
         "With --export: 0 written, 1 the graph or FILE could not be read or written, 2 bad command line.\n";
}

}  // namespace tl
