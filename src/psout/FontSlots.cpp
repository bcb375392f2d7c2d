// Font slots and label lines of the output: the font definitions section
// ("%FontDefinitions" .. "%EndFonts") and the three lines of each label.
// Label positions go from unzoomed screen pixels to page mils through the
// document's pixel frame; sizes from points to mils.
#include "psout/FontSlots.h"

#include <charconv>
#include <string>

#include "document/LabelList.h"
#include "document/Num16.h"
#include "document/PixelFrame.h"
#include "labels/Attributes.h"
#include "platform/OutputFile.h"
#include "psout/LogoFont.h"
#include "session/ProgramState.h"

namespace tl {

namespace {

constexpr uint8_t kLogoStyle = 5;

std::string_view fontName(uint8_t style) {
  // Styles come from the attribute menu or the read-back (0..5); anything
  // else prints in the default label font rather than naming no font.
  return style < psFontNames.size() ? psFontNames[style] : psFontNames[3];
}

void appendNumber(std::string& line, long v) {
  char digits[24];
  line.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

std::string_view labelEnding(const Label& label) {
  if (label.background == 0) return label.direction == 0 ? " show" : " rsho";
  return label.direction == 0 ? " s" : " rs";
}

}  // namespace

int16_t scaledSize(int16_t points) { return round16(static_cast<double>(points) * 1000.0 / 72.0); }

std::string makeFontLine(int slot, uint8_t style, int16_t points) {
  std::string line = "/font" + std::to_string(slot) + " /";
  line += fontName(style);
  line += " findfont " + std::to_string(scaledSize(points)) + " scalefont def";
  return line;
}

const FontSlot& findFontSlot(FontSlotTable& table, const Label& label) {
  if (label.fontStyle == kLogoStyle) table.logoFontNeeded = true;
  for (const FontSlot& slot : table.slots)
    if (slot.style == label.fontStyle && slot.pointSize == label.pointSize) return slot;
  FontSlot fresh;
  fresh.style = label.fontStyle;
  fresh.pointSize = label.pointSize;
  fresh.slot = wrap16(static_cast<long long>(table.slots.size()) + 1);
  fresh.fontLine = makeFontLine(fresh.slot, fresh.style, fresh.pointSize);
  table.slots.push_back(std::move(fresh));
  return table.slots.back();
}

FontSlotTable assignFontSlots(const LabelList& labels) {
  FontSlotTable table;
  for (const Label* l = labels.head; l; l = l->next) table.labelSlots.push_back(findFontSlot(table, *l).slot);
  return table;
}

void writeFontDefinitions(std::string_view fontLine, const FontSlotTable& table, OutputFile& out) {
  out.writeLine("%FontDefinitions");
  // Every graph text selects font0, so its definition is never left out.
  out.writeLine(fontLine.empty() ? std::string_view(kDefaultFontLine) : fontLine);
  if (table.logoFontNeeded) writeLogoFont(out);
  for (const FontSlot& slot : table.slots) out.writeLine(slot.fontLine);
  out.writeLine("%EndFonts");
}

void writeLabels(const LabelList& labels, const PixelFrame& frame, const FontSlotTable& table, OutputFile& out) {
  // A label's three lines are built in one string and written at once.
  std::string lines;
  size_t index = 0;
  for (const Label* l = labels.head; l; l = l->next, ++index) {
    lines.assign("font");
    // A label the table has not seen (it was made for another list) keeps
    // the graph's own font rather than reading past the table.
    appendNumber(lines, index < table.labelSlots.size() ? table.labelSlots[index] : 0);
    lines += " sf\r\n";
    const MilsPoint at = labelMils(frame, *l);
    appendNumber(lines, at.x);
    lines += ' ';
    appendNumber(lines, at.y);
    lines += " m\r\n(";
    appendEscapedText(lines, l->text);
    lines += ')';
    lines += labelEnding(*l);
    lines += "\r\n";
    out.write(lines);
  }
}

void appendEscapedText(std::string& out, std::string_view text) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == '(' || c == ')' || c == '\\') {
      out.append(text.substr(from, i - from));
      out += '\\';
      from = i;
    } else if (c < 32 || c == 127) {
      // A control byte as three octal digits: a line end inside a text
      // would start a line a section marker could begin, PostScript would
      // turn a CR LF into one byte, and byte 4 ends a printer's job.
      out.append(text.substr(from, i - from));
      const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                            static_cast<char>('0' + (c & 7))};
      out.append(octal, sizeof octal);
      from = i + 1;
    }
  }
  out.append(text.substr(from));
}

}  // namespace tl
