// Font slots and label lines of the output.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

struct Session;
struct Label;
class OutputFile;

int16_t scaledSize(int16_t points);
std::string makeFontLine(int slot, uint8_t style, int16_t points);
void writeFontDefinitions(Session& s, OutputFile& out);
void writeLabels(Session& s, OutputFile& out);
void writeEscapedText(OutputFile& out, std::string_view text);

}  // namespace tl
