#include "psout/Skeleton.h"
#include "shell/Session.h"
namespace tl {
std::string formatInches(int16_t) { return {}; }
void writeHeaderAndProlog(Session&, OutputFile&) {}
void writeSetup(Session&, OutputFile&) {}
}  // namespace tl
