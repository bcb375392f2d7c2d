// Font slots and label lines of the output: the font definitions section
// ("%FontDefinitions" .. "%EndFonts") and the three lines of each label.
// Label positions go from unzoomed screen pixels to page mils through the
// screen map; sizes from points to mils.
#include "psout/FontSlots.h"

#include <charconv>
#include <string>

#include "labels/Attributes.h"
#include "psout/LogoFont.h"
#include "document/Num16.h"
#include "shell/Session.h"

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

const FontSlot& findFontSlot(Session& s, FontSlotTable& table, const Label& label) {
  if (label.fontStyle == kLogoStyle) s.state.logoFontNeeded = true;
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

void assignFontSlots(Session& s, FontSlotTable& table) {
  table.slots.clear();
  for (Label* l = s.doc.labels.head; l; l = l->next) {
    const FontSlot& slot = findFontSlot(s, table, *l);
    l->fontDef = slot.fontLine;
    l->fontSlot = slot.slot;
  }
}

void writeFontDefinitions(Session& s, OutputFile& out) {
  out.writeLine("%FontDefinitions");
  // Every graph text selects font0, so its definition is never left out.
  out.writeLine(s.doc.fontLine.empty() ? std::string_view(kDefaultFontLine)
                                                : std::string_view(s.doc.fontLine));
  if (s.doc.labels.head) {
    FontSlotTable table;
    assignFontSlots(s, table);
    if (s.state.logoFontNeeded) writeLogoFont(out);
    for (const FontSlot& slot : table.slots) out.writeLine(slot.fontLine);
  }
  s.state.logoFontNeeded = false;
  out.writeLine("%EndFonts");
}

void writeLabels(Session& s, OutputFile& out) {
  // A label's three lines are built in one string and written at once.
  std::string lines;
  for (Label* l = s.doc.labels.head; l; l = l->next) {
    lines.assign("font");
    appendNumber(lines, l->fontSlot);
    lines += " sf\r\n";
    const MilsPoint at = labelMils(s.doc.frame, *l);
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
    char c = text[i];
    if (c == '(' || c == ')' || c == '\\') {
      out.append(text.substr(from, i - from));
      out += '\\';
      from = i;
    }
  }
  out.append(text.substr(from));
}

void writeEscapedText(OutputFile& out, std::string_view text) {
  std::string escaped;
  appendEscapedText(escaped, text);
  out.write(escaped);
}

}  // namespace tl
