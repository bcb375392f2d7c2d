// Generates graph files of any size up to the load limit, for benchmarks,
// fuzz seeds and tests: LIPS (original or MARKSMITH) and PostScript graphs.
#pragma once
#include <cstddef>
#include <string>

namespace tl::gen {

enum class Family { Lips, MarksmithLips, PostScript };

// Plot: what the plotting program writes: a thick frame, tick marks with
// short tick labels, a few grid lines, axis titles, then data curves drawn as
// polylines of short segments (a few screen pixels each), some thick, each
// with a legend string. RandomLines: strokes between random points of the
// whole page, a worst case that paints far more pixels per byte.
enum class Shape { Plot, RandomLines };

// A well-formed graph of exactly `size` bytes (lines and strings mixed), CR LF
// line ends, the same for the same seed. A size below the family's smallest
// graph (about 40 bytes for LIPS, 600 for PostScript) gives that smallest graph.
std::string makeGraph(Family family, size_t size, unsigned seed = 1, Shape shape = Shape::Plot);

}  // namespace tl::gen
