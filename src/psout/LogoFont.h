// The downloadable Type 3 logo font "OrvelLogo" (a fixed block of 114 lines).
#pragma once
#include <string_view>

namespace tl {

class OutputFile;

// The whole block, every line ending with CR LF.
std::string_view logoFontBlock();
void writeLogoFont(OutputFile& out);

}  // namespace tl
