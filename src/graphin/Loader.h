// Loading a graph file: the name, the whole file into the GraphBuffer, its
// kind, and the positions later stages scan from.
#pragma once
#include <cstdint>

namespace tl {

struct Session;

constexpr uint32_t kMaxGraphFile = 65500;

void loadGraph(Session& s);

}  // namespace tl
