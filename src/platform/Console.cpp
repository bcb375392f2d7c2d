#include "platform/Console.h"
namespace tl {
Console::Console(Graph& g, Io& i, Trace& t) : gfx_(g), io_(i), trace_(t) {}
void Console::attachToGraphics(int lh) { onGraphics_ = true; lineHeight_ = lh; }
int Console::screenColumns() const { return 80; }
int Console::screenRows() const { return 30; }
void Console::window(int l, int t, int r, int b) { win_ = {l, t, r, b}; col_ = line_ = 1; }
void Console::gotoXY(int c, int l) { col_ = c; line_ = l; }
void Console::write(std::string_view) {}
void Console::newline() {}
void Console::clrScr() {}
void Console::clrEol() {}
std::string Console::readLine(size_t) { return {}; }
void Console::xorGlyph(uint8_t) {}
void Console::drawChar(uint8_t) {}
void Console::scrollUp() {}
bool parseInt16(std::string_view, int16_t&, int& f) { f = 1; return false; }
bool parseReal(std::string_view, double&, int& f) { f = 1; return false; }
std::string formatReal(double, int, int) { return {}; }
}  // namespace tl
