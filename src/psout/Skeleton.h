// The fixed sections of the output document: header comments, prolog, setup.
#pragma once
#include <cstdint>
#include <string>

namespace tl {

struct PageLayout;
class OutputFile;

// mils / 1000 with three decimals, right-aligned in six characters.
std::string formatInches(int16_t mils);
// Header comments and prolog: the bounding box and origin of the layout.
void writeHeaderAndProlog(const PageLayout& layout, OutputFile& out);
void writeSetup(OutputFile& out);

}  // namespace tl
