// The fixed sections of the output document: header comments, prolog, setup.
#pragma once
#include <cstdint>
#include <string>

namespace tl {

struct Session;
class OutputFile;

// mils / 1000 with three decimals, right-aligned in six characters.
std::string formatInches(int16_t mils);
void writeHeaderAndProlog(Session& s, OutputFile& out);
void writeSetup(Session& s, OutputFile& out);

}  // namespace tl
