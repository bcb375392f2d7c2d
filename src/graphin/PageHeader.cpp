#include "graphin/PageHeader.h"
#include "shell/Session.h"
namespace tl {
void readPageHeader(Session&) {}
bool parseOrigin(const std::string&, PageLayout&) { return false; }
bool parseBoundingBoxLine(const std::string&, PageLayout&) { return false; }
}  // namespace tl
