// The extras menu (F6) and the viewpoint box. Zoom changes only the screen
// mapping (zoom, viewX/viewY and centreX/centreY in unzoomed screen pixels);
// the viewpoint box is drawn in screen pixels (y down) by exclusive-or.
#include "shell/Extras.h"

#include <algorithm>

#include "labels/LabelCommands.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "platform/Io.h"
#include "document/Num16.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "shell/PrintPreview.h"
#include "view/ScreenMap.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {



constexpr const char* kMenuLegend = "F1 expand    F2 contract    F5 rotate label           F10 VG Format";
constexpr const char* kViewpointPrompt = "move crosshairs to new viewpoint.  <ENTER> to change, <ESC> to quit";

void expand(Session& s) {
  if (s.map.zoom >= kMaxZoom) {
    s.io.beep();
    return;
  }
  if (!chooseViewpoint(s)) return;
  s.con.clrScr();
  s.map.zoom = wrap16(s.map.zoom * 2);
  s.map.centreX = div16(s.map.centreX, 2);
  s.map.centreY = div16(s.map.centreY, 2);
  s.gfx.clearViewPort();
  repaintWithFrame(s);
}

void contract(Session& s) {
  s.con.clrScr();
  if (s.map.zoom > 1) {
    s.map.zoom = div16(s.map.zoom, 2);
    s.map.centreX = wrap16(s.map.centreX * 2);
    s.map.centreY = wrap16(s.map.centreY * 2);
  } else {
    // The whole page already: back to the viewpoint in the screen's middle.
    s.map.zoom = 1;
    s.map.viewX = s.map.centreX = wrap16(s.gfx.getMaxX() / 2);
    s.map.viewY = s.map.centreY = wrap16(s.gfx.getMaxY() / 2);
  }
  s.gfx.clearViewPort();
  repaintWithFrame(s);
}

void rotateSelected(Session& s) {
  Label* label = s.editor.selectedLabel;
  if (!label) return;
  commitScratch(s.editor);
  drawLabelText(s, label, 0);
  hideSelectionBox(s, label);
  rotateLabel(s, *label);
  reloadScratch(s.editor);
  showSelected(s, label);
}

void switchVgFormat(Session& s) {
  s.doc.vgFormat = !s.doc.vgFormat;
  s.gfx.setWriteMode(WriteMode::Copy);
  if (!s.editor.copyblockHidden) {
    s.gfx.setColor(0);
    drawCopyblockFrame(s);
  }
  vgFormatChanged(s);
  placeCopyblock(s);
  s.editor.copyblockHidden = false;
  s.gfx.setColor(s.highlightColour());
  drawCopyblockFrame(s);
  s.gfx.setColor(15);
  s.state.graphSaved = false;
}

}  // namespace

void drawViewBox(Session& s, int dx, int dy) {
  const int maxX = s.gfx.getMaxX();
  const int maxY = s.gfx.getMaxY();
  const int x1 = maxX / 4 + dx;
  const int y1 = maxY / 4 + dy;
  s.gfx.setColor(s.highlightColour());
  s.gfx.rectangle(x1, y1, x1 + maxX / 2, y1 + maxY / 2);
}

bool chooseViewpoint(Session& s) {
  s.con.clrScr();
  s.con.write(kViewpointPrompt);

  int dx = 0, dy = 0;
  s.gfx.setWriteMode(WriteMode::Xor);
  drawViewBox(s, dx, dy);

  MoveKey last;
  do {
    last = readMoveKey(s.io);
    if (!last.extended) continue;
    MoveKey key = last;
    do {
      drawViewBox(s, dx, dy);
      if (key.extended && key.code == kHome) {
        dx = 0;
        dy = 0;
      } else if (const auto step = arrowStep(key.code); step && key.extended) {
        dx += step->dx;
        dy += step->dy;
      }
      drawViewBox(s, dx, dy);
      last = key;
    } while (nextMoveKey(s.io, key));
  } while (last.extended || (last.code != kEscape && last.code != kEnter));

  drawViewBox(s, dx, dy);
  s.gfx.setWriteMode(WriteMode::Copy);
  if (last.code != kEnter) return false;
  s.map.viewX = wrap16(s.map.viewX + div16(dx, s.map.zoom));
  s.map.viewY = wrap16(s.map.viewY + div16(dy, s.map.zoom));
  return true;
}

void extrasMenu(Session& s) {
  // The preview comes back to this menu; every other command leaves it.
  bool clearFirst = true;
  for (;;) {
    if (clearFirst) s.con.clrScr();
    s.con.write(kMenuLegend);
    s.con.gotoXY(1, s.con.whereY() + 1);
    s.con.write(kPreviewLegend);
    s.con.gotoXY(1, 1);
    uint8_t key = 0;
    do {
      key = s.io.readKey();
    } while (key != kEscape && key != kEnter && key != 0);
    if (key != 0) return;
    switch (s.io.readKey()) {
      case kF1: expand(s); return;
      case kF2: contract(s); return;
      case kF3:
        // A failure's line stays on line 1, the legend goes below it.
        clearFirst = printPreview(s);
        if (!clearFirst) s.con.gotoXY(1, 2);
        continue;
      case kF5: rotateSelected(s); return;
      case kF10: switchVgFormat(s); return;
      default: return;
    }
  }
}

}  // namespace tl
