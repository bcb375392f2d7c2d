// Labels on the screen for the editor's commands: the session's view handed
// to the renderer's label pieces (text style, position, selection display,
// VG bar), with the multipliers the style was set with kept in the session;
// the four selection moves; and the VG format's logo label (page mils).
#include "labels/LabelDraw.h"

#include "labels/WorkingCopy.h"
#include "document/Num16.h"
#include "session/Session.h"
#include "view/Picture.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int kWhite = 15;
constexpr int kErase = 0;
// A label is a logo label by this font style alone: findLogoLabel matches any label with fontStyle
// 5, so removeLogoLabels also removes such a label even if it was not added as the logo.
constexpr uint8_t kLogoStyle = 5;

// The position stays at zero here; addLogoLabel overwrites x and y with the layout's logo point
// after copying this template in.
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

// Every renderer call that sets a text style returns the multipliers it used, and they are kept in
// the session so later code sees the style now in force.
void keepMultipliers(Session& s, TextMultipliers m) {
  s.textMultX = m.x;
  s.textMultY = m.y;
}

void drawBox(Session& s, const Label& label, int colour, WriteMode mode) {
  keepMultipliers(s, paintSelectionBox(s.gfx, viewOf(s), label, colour, mode));
}

enum class Move { Next, Previous, First, Last };

// Does nothing on an empty list. With A->B->C: Next from C wraps to A, Previous from A wraps to C,
// and with nothing selected both Next and Previous pick A.
void moveSelection(Session& s, Move move) {
  LabelList& list = s.doc.labels;
  if (!list.head) return;
  Label* current = s.editor.selectedLabel;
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
  // lastLabel or predecessor may yield null, so the head is the fallback and a non-empty list
  // always gets a selection.
  if (!chosen) chosen = list.head;
  selectLabel(s, chosen);
}

}  // namespace

void setLabelTextStyle(Session& s, const Label& label) { keepMultipliers(s, setLabelStyle(s.gfx, viewOf(s), label)); }

void setEditorTextStyle(Session& s) {
  if (const Label* selected = s.editor.selectedLabel) {
    setLabelTextStyle(s, *selected);
    return;
  }
  const Label& scratch = s.editor.scratchLabel;
  keepMultipliers(s, setTextSize(s.gfx, s.map, scratch.pointSize, s.state.labelScreenFont, scratch.direction));
}

void labelScreenPos(const Session& s, const Label& label, int16_t& sx, int16_t& sy) {
  labelScreenPos(s.map, label, sx, sy);
}

void drawLabelText(Session& s, const Label* label, int colour) {
  if (label) keepMultipliers(s, paintLabelText(s.gfx, viewOf(s), *label, colour));
}

void drawSelectionBox(Session& s, Label* label, int colour) {
  if (label) drawBox(s, *label, colour, WriteMode::Xor);
}

void clearSelectionBox(Session& s, Label* label) {
  if (label && !s.state.colourDisplay) drawBox(s, *label, kErase, WriteMode::Copy);
}

// The box is drawn in XOR mode, so drawing it again over a drawn box removes it; copy mode is
// restored afterwards for the callers.
void hideSelectionBox(Session& s, Label* label) {
  if (!label || s.state.colourDisplay) return;
  s.gfx.setWriteMode(WriteMode::Xor);
  drawSelectionBox(s, label, kWhite);
  s.gfx.setWriteMode(WriteMode::Copy);
}

void showSelected(Session& s, Label* label) {
  if (label) keepMultipliers(s, paintSelected(s.gfx, viewOf(s), *label));
}

void showUnselected(Session& s, Label* label) {
  if (!label) return;
  drawLabelText(s, label, kWhite);
  hideSelectionBox(s, label);
}

// The outgoing label first takes back its working copy so edits are kept, and the copy is reloaded
// only after selectedLabel points at the new label.
void selectLabel(Session& s, Label* label) {
  if (!label) return;
  if (Label* current = s.editor.selectedLabel) {
    commitScratch(s.editor);
    showUnselected(s, current);
  }
  showSelected(s, label);
  s.editor.cursor = label;
  s.editor.selectedLabel = label;
  reloadScratch(s.editor);
}

void selectNext(Session& s) { moveSelection(s, Move::Next); }
void selectPrevious(Session& s) { moveSelection(s, Move::Previous); }
void selectFirst(Session& s) { moveSelection(s, Move::First); }
void selectLast(Session& s) { moveSelection(s, Move::Last); }

void addLogoLabel(Session& s) {
  Label* label = insertLabel(s.doc.labels);
  s.editor.cursor = label;
  // insertLabel put the record at the head; assignKeepLink copies the template without overwriting
  // its next link.
  label->assignKeepLink(logoLabelTemplate());
  // The logo lands at its page place whatever the present zoom and viewpoint.
  const VgLogoPoint at = vgLogoPoint(s.doc.layout);
  int16_t x = at.x;
  int16_t y = at.y;
  // Converts page mils to unzoomed screen pixels in place before they are stored as the record's
  // unsigned coordinates.
  milsToUnzoomed(s.doc.frame, x, y);
  label->x = static_cast<uint16_t>(x);
  label->y = static_cast<uint16_t>(y);
  s.state.graphSaved = false;
}

void redrawPicture(Session& s) {
  s.gfx.setWriteMode(WriteMode::Copy);
  s.gfx.clearViewPort();
  s.gfx.setColor(kWhite);
  const View view = pictureView(s);
  drawPicture(s.doc, view, s.gfx);
  // The working copy is refreshed before the text style is chosen from it when no label is
  // selected.
  reloadScratch(s.editor);
  setEditorTextStyle(s);
  if (!s.editor.copyblockHidden) {
    s.gfx.setColor(s.highlightColour());
    s.gfx.setWriteMode(WriteMode::Xor);
    paintCopyblockFrame(s.gfx, view, s.doc.copyblock);
    s.gfx.setWriteMode(WriteMode::Copy);
  }
  s.gfx.setColor(kWhite);
}

void drawVgBar(Session& s) {
  const VgBar bar = vgBar(s.doc.layout);
  s.state.barY = bar.y;
  paintVgBar(s.gfx, viewOf(s), bar, s.doc.vgFormat);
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

// With A->B->C and C selected, removing C selects A; removing the only label leaves nothing
// selected and the cursor null.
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
  // The text is painted out after unlinking, while the record is still valid, and only then
  // released.
  drawLabelText(s, label, kErase);
  delete label;
}

void removeLogoLabels(Session& s) {
  while (Label* logo = findLogoLabel(s)) removeLabel(s, logo);
  s.state.graphSaved = false;
}

}  // namespace tl
