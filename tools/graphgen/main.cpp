// graphgen lips|marksmith|ps SIZE [SEED]: writes a graph file of SIZE bytes
// (at most 4,194,304, the load limit) to standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GraphGen.h"

namespace {

int usage() {
  std::fputs("usage: graphgen lips|marksmith|ps SIZE [SEED] > file\n", stderr);
  return 2;
}

// Accepts only a whole decimal string with nothing after the digits and no larger than max; a
// leading '-' is refused because strtoul would otherwise accept it.
bool parseNumber(const char* text, unsigned long max, unsigned long& value) {
  char* end = nullptr;
  if (!text || !*text || *text == '-') return false;
  value = std::strtoul(text, &end, 10);
  return *end == '\0' && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  tl::gen::Family family;
  if (std::strcmp(argv[1], "lips") == 0)
    family = tl::gen::Family::Lips;
  else if (std::strcmp(argv[1], "marksmith") == 0)
    family = tl::gen::Family::MarksmithLips;
  else if (std::strcmp(argv[1], "ps") == 0)
    family = tl::gen::Family::PostScript;
  else
    return usage();
  unsigned long size = 0, seed = 1;
  // A size from 0 up to the load limit is accepted; one below the family's smallest graph still
  // yields that smallest graph.
  if (!parseNumber(argv[2], 4194304, size)) return usage();
  if (argc == 4 && !parseNumber(argv[3], 0xFFFFFFFFul, seed)) return usage();

  // The seed was capped at 0xFFFFFFFF, so the cast keeps it whole wherever unsigned is 32 bits.
  const std::string graph = tl::gen::makeGraph(family, size, static_cast<unsigned>(seed));
  // A short write or a failed flush is reported through perror and gives exit status 1.
  if (std::fwrite(graph.data(), 1, graph.size(), stdout) != graph.size() || std::fflush(stdout) != 0) {
    std::perror("graphgen: write");
    return 1;
  }
  return 0;
}
