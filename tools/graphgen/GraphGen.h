// Generates graph files of any size up to the load limit, for benchmarks,
// fuzz seeds and tests: LIPS (original or MARKSMITH) and PostScript graphs.
#pragma once
#include <cstddef>
#include <string>

namespace tl::gen {

enum class Family { Lips, MarksmithLips, PostScript };

// A well-formed graph of exactly `size` bytes (lines and strings mixed), CR LF
// line ends. A size below the family's smallest graph (about 40 bytes for
// LIPS, 600 for PostScript) gives that smallest graph.
std::string makeGraph(Family family, size_t size, unsigned seed = 1);

}  // namespace tl::gen
