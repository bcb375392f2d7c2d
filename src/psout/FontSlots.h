// Font slots and label lines of the output. Every distinct pair of font style
// and point size among the labels gets a numbered slot ("font1", "font2", ...)
// in order of first appearance in the list; slot 0 is the graph's own font.
// Sizes: points in, thousandths of an inch (mils) out. The slots of a file
// live in a table of their own: the labels are only read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct Label;
struct LabelList;
struct PixelFrame;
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
  std::vector<FontSlot> slots;       // slots[k - 1] is slot k
  std::vector<int16_t> labelSlots;   // each label's slot, in list order
  bool logoFontNeeded = false;       // a label uses the logo font style
};

// Points to mils, rounded to nearest: p * 1000 / 72.
int16_t scaledSize(int16_t points);
std::string makeFontLine(int slot, uint8_t style, int16_t points);
// The slot for the label's style and size (a new one when unseen); notes the
// logo font for style 5.
const FontSlot& findFontSlot(FontSlotTable& table, const Label& label);
// The slots of every label, from the head of the list.
FontSlotTable assignFontSlots(const LabelList& labels);
// "%FontDefinitions" .. "%EndFonts": the font0 line (empty: the default
// line), the logo font when a label needs it, the slots' font lines.
void writeFontDefinitions(std::string_view fontLine, const FontSlotTable& table, OutputFile& out);
// Three lines per label, in list order, with the table's slots; positions in
// page mils through the frame.
void writeLabels(const LabelList& labels, const PixelFrame& frame, const FontSlotTable& table, OutputFile& out);
// The text with "(", ")" and "\" preceded by a backslash and control bytes
// (0-31, 127) as octal escapes ("\012"); no line end.
void appendEscapedText(std::string& out, std::string_view text);

}  // namespace tl
