// The extras menu (F6) and the viewpoint box. Zoom changes only the screen
// mapping (zoom, viewX/viewY and centreX/centreY in unzoomed screen pixels);
// the viewpoint box is drawn in screen pixels (y down) by exclusive-or.
#include "shell/Extras.h"

#include <algorithm>
#include <cstdlib>

#include "labels/LabelCommands.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "platform/Io.h"
#include "document/Num16.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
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
  zoomIn(s.map);
  s.gfx.clearViewPort();
  repaintWithFrame(s);
}

void contract(Session& s) {
  s.con.clrScr();
  zoomOut(s.map, s.gfx.getMaxX(), s.gfx.getMaxY());
  s.gfx.clearViewPort();
  repaintWithFrame(s);
}

// The unzoomed place (fractional) shown at the middle of screen pixel p, and
// the viewpoint that shows it there: screen = (unzoomed - view + centre) x zoom.
double unzoomedAt(int p, int16_t view, int16_t centre, int16_t zoom) { return (p + 0.5) / zoom - centre + view; }
int16_t viewShowing(double unzoomed, int p, int16_t centre, int16_t zoom) {
  return round16(unzoomed + centre - (p + 0.5) / zoom);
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

bool zoomIn(ScreenMap& m) {
  if (m.zoom >= kMaxZoom) return false;
  m.zoom = wrap16(m.zoom * 2);
  m.centreX = div16(m.centreX, 2);
  m.centreY = div16(m.centreY, 2);
  return true;
}

void zoomOut(ScreenMap& m, int maxX, int maxY) {
  if (m.zoom > 1) {
    m.zoom = div16(m.zoom, 2);
    m.centreX = wrap16(m.centreX * 2);
    m.centreY = wrap16(m.centreY * 2);
  } else {
    // The whole page already: back to the viewpoint in the screen's middle.
    m.zoom = 1;
    m.viewX = m.centreX = wrap16(maxX / 2);
    m.viewY = m.centreY = wrap16(maxY / 2);
  }
}

void wheelZoom(Session& s, int notches, int x, int y) {
  if (notches == 0 || x < 0 || x > s.gfx.getMaxX() || y < 0 || y >= s.state.graphBottom) return;
  ScreenMap& m = s.map;
  const double pageX = unzoomedAt(x, m.viewX, m.centreX, m.zoom);
  const double pageY = unzoomedAt(y, m.viewY, m.centreY, m.zoom);
  int steps = 0;
  bool refused = false;
  bool wholePage = false;
  for (int i = std::abs(notches); i > 0 && !refused; --i) {
    if (notches > 0) {
      refused = !zoomIn(m);
    } else {
      wholePage = m.zoom <= 1;
      zoomOut(m, s.gfx.getMaxX(), s.gfx.getMaxY());
    }
    if (!refused) ++steps;
  }
  if (refused) s.io.beep();
  if (steps == 0) return;
  // Contract's whole page keeps its own viewpoint; any other zoom keeps the
  // point under the pointer.
  if (!wholePage) {
    m.viewX = viewShowing(pageX, x, m.centreX, m.zoom);
    m.viewY = viewShowing(pageY, y, m.centreY, m.zoom);
  }
  s.gfx.clearViewPort();
  repaintWithFrame(s);
}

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
  s.con.clrScr();
  s.con.write(kMenuLegend);
  uint8_t key = 0;
  do {
    key = s.io.readKey();
  } while (key != kEscape && key != kEnter && key != 0);
  if (key == 0) {
    switch (s.io.readKey()) {
      case kF1: expand(s); break;
      case kF2: contract(s); break;
      case kF5: rotateSelected(s); break;
      case kF10: switchVgFormat(s); break;
      default: break;
    }
  }
}

}  // namespace tl
