#include "platform/CommandLine.h"
namespace tl {
std::optional<Options> parseCommandLine(const std::vector<std::string>&, std::string&) { return Options{}; }
std::string usageText() { return {}; }
}  // namespace tl
