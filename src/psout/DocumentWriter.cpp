#include "psout/DocumentWriter.h"
#include "shell/Session.h"
namespace tl {
void writeOutput(Session&) {}
void translateLipsBody(Session&, OutputFile&) {}
}  // namespace tl
