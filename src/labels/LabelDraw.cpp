// Labels on the screen: the text style of a label (points to kernel
// multipliers), its screen position (unzoomed pixels through zoom and
// viewpoint, y down), the selection display (yellow text on colour displays,
// an exclusive-or box on two-colour ones), the four selection moves, and the
// VG format's logo label and bar (page mils).
#include "labels/LabelDraw.h"

#include "labels/WorkingCopy.h"
#include "document/Num16.h"
#include "shell/Session.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int kWhite = 15;
constexpr int kYellow = 14;
constexpr int kErase = 0;
constexpr uint8_t kLogoStyle = 5;

Label logoLabelTemplate() {
  Label l;
  l.text = "ORVEL";
  l.textFont = 100;
  l.direction = 0;
  l.charSize = 0;
  l.x = 0;
  l.y = 0;
  l.pointSize = 20;
  l.fontSlot = 100;
  l.fontStyle = kLogoStyle;
  l.fontDef.clear();
  l.background = 1;
  return l;
}

// Unzoomed offset of the label from the viewpoint, before the zoom.
void labelOffset(const Session& s, const Label& label, int16_t& sx0, int16_t& sy0) {
  sx0 = wrap16(static_cast<long long>(label.x) - s.map.viewX + s.map.centreX);
  sy0 = wrap16(static_cast<long long>(label.y) - s.map.viewY + s.map.centreY);
}

int16_t zoomed(const Session& s, long long v) { return wrap16(static_cast<long long>(wrap16(v)) * s.map.zoom); }

// The selection box in the given colour and write mode, with thin lines
// whatever the graph left behind, so that drawing it twice by exclusive-or
// always removes it.
void drawBox(Session& s, Label& label, int colour, WriteMode mode) {
  Graph& g = s.gfx;
  g.setColor(colour);
  setLabelTextStyle(s, label);
  label.textFont = wrap16(g.textSettings().font);
  if (label.direction != 0 && label.direction != 1) return;
  const LineSettings saved = g.lineSettings();
  g.setLineStyle(0, 0, kNormalWidth);
  g.setWriteMode(mode);
  const int w = g.textWidth(label.text);
  const int h = g.textHeight(label.text);
  const int across = label.direction == 0 ? w : h;
  const int up = label.direction == 0 ? h : w;
  int16_t sx0 = 0, sy0 = 0;
  labelOffset(s, label, sx0, sy0);
  const int16_t x1 = wrap16(zoomed(s, sx0 + 1) + across);
  const int16_t y1 = wrap16(zoomed(s, sy0 + 2) - up);
  const int16_t x2 = zoomed(s, sx0 - 1);
  const int16_t y2 = zoomed(s, sy0 + 2);
  g.rectangle(x1, y1, x2, y2);
  g.setWriteMode(WriteMode::Copy);
  g.setLineStyle(saved.style, saved.pattern, saved.thickness);
}

enum class Move { Next, Previous, First, Last };

void moveSelection(Session& s, Move move) {
  LabelList& list = s.doc.labels;
  if (!list.head) return;
  Label* current = s.editor.selectedLabel;
  if (current) {
    commitScratch(s.editor);
    showUnselected(s, current);
  }
  Label* chosen = list.head;
  switch (move) {
    case Move::Next:
      if (current && current->next) chosen = current->next;
      break;
    case Move::Previous:
      if (current) chosen = current == list.head ? lastLabel(list) : predecessor(list, current);
      break;
    case Move::First:
      break;
    case Move::Last:
      chosen = lastLabel(list);
      break;
  }
  if (!chosen) chosen = list.head;
  showSelected(s, chosen);
  s.editor.cursor = chosen;
  s.editor.selectedLabel = chosen;
  reloadScratch(s.editor);
}

}  // namespace

void setLabelTextStyle(Session& s, const Label& label) {
  textMultipliers(s.map, label.pointSize, s.textMultX, s.textMultY);
  s.gfx.setUserCharSize(s.textMultX, 100, s.textMultY, 100);
  s.gfx.setTextStyle(s.state.labelScreenFont, label.direction, label.charSize);
}

void labelScreenPos(const Session& s, const Label& label, int16_t& sx, int16_t& sy) {
  int16_t sx0 = 0, sy0 = 0;
  labelOffset(s, label, sx0, sy0);
  sx = zoomed(s, sx0);
  sy = zoomed(s, sy0);
}

void drawLabelText(Session& s, const Label* label, int colour) {
  if (!label) return;
  s.gfx.setColor(colour);
  setLabelTextStyle(s, *label);
  int16_t sx = 0, sy = 0;
  labelScreenPos(s, *label, sx, sy);
  s.gfx.outTextXY(sx, sy, label->text);
}

void drawSelectionBox(Session& s, Label* label, int colour) {
  if (label) drawBox(s, *label, colour, WriteMode::Xor);
}

void clearSelectionBox(Session& s, Label* label) {
  if (label && !s.state.colourDisplay) drawBox(s, *label, kErase, WriteMode::Copy);
}

void hideSelectionBox(Session& s, Label* label) {
  if (!label || s.state.colourDisplay) return;
  s.gfx.setWriteMode(WriteMode::Xor);
  drawSelectionBox(s, label, kWhite);
  s.gfx.setWriteMode(WriteMode::Copy);
}

void showSelected(Session& s, Label* label) {
  if (!label) return;
  if (s.state.colourDisplay) {
    drawLabelText(s, label, kYellow);
  } else {
    drawLabelText(s, label, kWhite);
    drawSelectionBox(s, label, kWhite);
  }
}

void showUnselected(Session& s, Label* label) {
  if (!label) return;
  drawLabelText(s, label, kWhite);
  hideSelectionBox(s, label);
}

void selectNext(Session& s) { moveSelection(s, Move::Next); }
void selectPrevious(Session& s) { moveSelection(s, Move::Previous); }
void selectFirst(Session& s) { moveSelection(s, Move::First); }
void selectLast(Session& s) { moveSelection(s, Move::Last); }

void addLogoLabel(Session& s) {
  Label* label = insertLabel(s.doc.labels);
  s.editor.cursor = label;
  label->assignKeepLink(logoLabelTemplate());
  // The logo lands at its page place whatever the present zoom and viewpoint.
  int16_t x = 3800;
  int16_t y = wrap16(s.doc.layout.originX - 7750);
  milsToUnzoomed(s.doc.frame, x, y);
  label->x = static_cast<uint16_t>(x);
  label->y = static_cast<uint16_t>(y);
  s.state.graphSaved = false;
}

void drawVgBar(Session& s) {
  Graph& g = s.gfx;
  const int remembered = g.getColor();
  g.setColor(s.doc.vgFormat ? kWhite : g.getBkColor());
  s.state.barY = wrap16(s.doc.layout.originX - 1750);
  int16_t x1 = -1000, y1 = s.state.barY;
  int16_t x2 = 9500, y2 = s.state.barY;
  milsToScreen(s.map, x1, y1);
  milsToScreen(s.map, x2, y2);
  const LineSettings saved = g.lineSettings();
  g.setLineStyle(0, 0, kNormalWidth);
  g.moveTo(x1, y1);
  g.lineTo(x2, y2);
  g.setLineStyle(saved.style, saved.pattern, saved.thickness);
  g.setColor(remembered);
}

void vgFormatChanged(Session& s) {
  if (s.doc.vgFormat) {
    addLogoLabel(s);
    drawLabelText(s, s.editor.cursor, kWhite);
  } else {
    removeLogoLabels(s);
  }
  drawVgBar(s);
}

Label* findLogoLabel(Session& s) {
  for (Label* l = s.doc.labels.head; l; l = l->next)
    if (l->fontStyle == kLogoStyle) return l;
  return nullptr;
}

void removeLabel(Session& s, Label* label) {
  LabelList& list = s.doc.labels;
  if (!label) return;
  Label* before = label == list.head ? nullptr : predecessor(list, label);
  // Only a member of the list can be removed and released.
  if (label != list.head && !before) return;
  if (label == s.editor.selectedLabel) {
    Label* chosen = label->next;
    if (label != list.head && !label->next) chosen = list.head;
    // The new selection becomes the selected label before the working copy is
    // reloaded, so neither points at the record about to be released.
    s.editor.selectedLabel = chosen;
    reloadScratch(s.editor);
    showUnselected(s, label);
    showSelected(s, chosen);
    s.editor.cursor = chosen;
  }
  if (before)
    before->next = label->next;
  else
    list.head = label->next;
  if (s.editor.cursor == label) s.editor.cursor = list.head;
  drawLabelText(s, label, kErase);
  delete label;
}

void removeLogoLabels(Session& s) {
  while (Label* logo = findLogoLabel(s)) removeLabel(s, logo);
  s.state.graphSaved = false;
}

}  // namespace tl
