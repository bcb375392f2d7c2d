#include "GraphGen.h"
namespace tl::gen {
std::string makeGraph(Family, size_t, unsigned) { return {}; }
}  // namespace tl::gen
