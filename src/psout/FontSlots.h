// Font slots and label lines of the output. Every distinct pair of font style
// and point size among the labels gets a numbered slot ("font1", "font2", ...)
// in order of first appearance in the list; slot 0 is the graph's own font.
// Sizes: points in, thousandths of an inch (mils) out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct Session;
struct Label;
class OutputFile;

struct FontSlot {
  uint8_t style = 0;
  int16_t pointSize = 0;
  std::string fontLine;
  int16_t slot = 0;
};

// The slots of one output file. It grows past the traditional 20 slots as
// needed, so every distinct style and size keeps its own font.
struct FontSlotTable {
  std::vector<FontSlot> slots;  // slots[k - 1] is slot k
};

// Points to mils, rounded to nearest: p * 1000 / 72.
int16_t scaledSize(int16_t points);
std::string makeFontLine(int slot, uint8_t style, int16_t points);
// The slot for the label's style and size (a new one when unseen); sets
// logoFontNeeded for style 5.
const FontSlot& findFontSlot(Session& s, FontSlotTable& table, const Label& label);
// Gives every label its fontSlot and fontDef, from the head of the list.
void assignFontSlots(Session& s, FontSlotTable& table);
void writeFontDefinitions(Session& s, OutputFile& out);
void writeLabels(Session& s, OutputFile& out);
// The text with "(", ")" and "\" preceded by a backslash; no line end.
void appendEscapedText(std::string& out, std::string_view text);
void writeEscapedText(OutputFile& out, std::string_view text);

}  // namespace tl
