#include "psout/FontSlots.h"
#include "shell/Session.h"
namespace tl {
int16_t scaledSize(int16_t) { return 0; }
std::string makeFontLine(int, uint8_t, int16_t) { return {}; }
void writeFontDefinitions(Session&, OutputFile&) {}
void writeLabels(Session&, OutputFile&) {}
void writeEscapedText(OutputFile&, std::string_view) {}
}  // namespace tl
