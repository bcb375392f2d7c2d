// Selecting and moving labels with the mouse. The box a click must hit is
// the one the selection shows; a drag moves the working copy through the
// cursor keys' own steps (stepLabel), from where the label was when the
// button went down, so a drag ends where the same keys would have put it.
#include "labels/LabelPointer.h"

#include <algorithm>

#include "labels/LabelCommands.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "view/Picture.h"

namespace tl {

namespace {

constexpr int kWhite = 15;

bool inGraphArea(const Session& s, int x, int y) {
  return x >= 0 && x <= s.gfx.getMaxX() && y >= 0 && y < s.state.graphBottom;
}

}  // namespace

Label* labelAt(Session& s, int x, int y) {
  if (!inGraphArea(s, x, y)) return nullptr;
  // Measuring sets each label's text style; the caller's comes back after.
  const TextSettings style = s.gfx.textSettings();
  const Graph::UserCharSize size = s.gfx.userCharSize();
  const View view = viewOf(s);
  Label* hit = nullptr;
  for (Label* l = s.doc.labels.head; l; l = l->next) {
    const auto box = labelBox(s.gfx, view, *l);
    if (box && box->contains(x, y)) hit = l;  // later labels are drawn over earlier ones
  }
  s.gfx.setUserCharSize(size.mx, size.dx, size.my, size.dy);
  s.gfx.setTextStyle(style.font, style.direction, style.charSize);
  return hit;
}

void clickLabel(Session& s, int x, int y) {
  Label* label = labelAt(s, x, y);
  if (label && label != s.editor.selectedLabel) selectLabel(s, label);
}

void dragLabel(Session& s, MouseEvent drag) {
  Label* label = labelAt(s, drag.x, drag.y);
  if (!label) return;
  if (label != s.editor.selectedLabel) selectLabel(s, label);
  Label& scratch = s.editor.scratchLabel;
  const uint16_t startX = scratch.x, startY = scratch.y;
  const int zoom = std::max<int>(1, s.map.zoom);
  const bool twoColour = !s.state.colourDisplay;
  // The text goes; the outline box stands for the label while it moves (a
  // two-colour display shows the box already).
  drawLabelText(s, label, 0);
  if (!twoColour) drawSelectionBox(s, label, kWhite);
  for (;;) {
    drawSelectionBox(s, label, kWhite);
    scratch.x = startX;
    scratch.y = startY;
    stepLabel(s, scratch, (drag.x2 - drag.x) / zoom, (drag.y2 - drag.y) / zoom);
    commitScratch(s.editor);
    drawSelectionBox(s, label, kWhite);
    if (!drag.dragging || !nextDragStep(s.io, drag)) break;
  }
  if (twoColour) {
    drawLabelText(s, label, kWhite);
  } else {
    drawSelectionBox(s, label, kWhite);
    showSelected(s, label);
  }
  // The label's old place was painted out: what lay under it comes back.
  redrawPicture(s);
  if (scratch.x != startX || scratch.y != startY) s.state.graphSaved = false;
}

}  // namespace tl
