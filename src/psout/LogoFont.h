// The downloadable Type 3 logo font "OrvelLogo" (a fixed block of 114 lines).
#pragma once
#include <string_view>

namespace tl {

class OutputFile;

// The block's lines, without line ends.
std::string_view logoFontBlock();
void writeLogoFont(OutputFile& out);

}  // namespace tl
