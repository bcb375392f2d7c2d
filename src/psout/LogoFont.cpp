#include "psout/LogoFont.h"
#include "platform/OutputFile.h"
namespace tl {
std::string_view logoFontBlock() { return {}; }
void writeLogoFont(OutputFile&) {}
}  // namespace tl
