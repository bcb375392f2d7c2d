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
#include "document/PixelFrame.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "shell/PrintPreview.h"
#include "view/ScreenMap.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {

constexpr const char* kMenuLegend = "F1 expand    F2 contract    F5 rotate label           F10 VG Format";
constexpr const char* kViewLegend = "   cursor keys move the view, Home back";

// The sheet's edges in unzoomed pixels (x right, y down), from the layout:
// a landscape frame runs its x up the page and its y along the page's -x.
struct SheetPixels {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};

SheetPixels sheetInPixels(const Session& s) {
  const PageLayout& l = s.doc.layout;
  int16_t left = 0, right = 0, bottom = 0, top = 0;  // frame mils, y up
  if (l.rotated) {
    left = wrap16(-l.originY);
    right = wrap16(11000 - l.originY);
    bottom = wrap16(l.originX - 8500);
    top = l.originX;
  } else {
    left = wrap16(-l.originX);
    right = wrap16(8500 - l.originX);
    bottom = wrap16(-l.originY);
    top = wrap16(11000 - l.originY);
  }
  milsToUnzoomed(s.doc.frame, left, top);
  milsToUnzoomed(s.doc.frame, right, bottom);
  return {left, top, right, bottom};
}

// A cursor key in the menu moves the view: arrows by a tenth of what the
// graph area shows, the ten-step keys by half of it, Home back to the start.
// The viewpoint stays within the sheet plus one screen on every side.
void moveView(Session& s, uint8_t scan) {
  ScreenMap& m = s.map;
  if (scan == kHome) {
    m.viewX = div16(m.screenMaxX, 2);
    m.viewY = div16(m.screenMaxY, 2);
  } else if (const auto step = arrowStep(scan)) {
    auto part = [&m](int16_t extent, int d) {
      const int shown = std::max(1, extent / m.zoom);
      const int size = std::abs(d) >= 10 ? shown / 2 : shown / 10;
      return (d > 0 ? 1 : d < 0 ? -1 : 0) * std::max(1, size);
    };
    const SheetPixels sheet = sheetInPixels(s);
    const int x = m.viewX + part(m.screenMaxX, step->dx);
    const int y = m.viewY + part(m.screenMaxY, step->dy);
    m.viewX = static_cast<int16_t>(std::clamp(x, sheet.left - m.screenMaxX, sheet.right + m.screenMaxX));
    m.viewY = static_cast<int16_t>(std::clamp(y, sheet.top - m.screenMaxY, sheet.bottom + m.screenMaxY));
  }
  s.gfx.clearViewPort();
  repaintWithFrame(s);
}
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
  redrawPicture(s);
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
  // The frame's old place, the removed logo and the bar were painted out:
  // what lay under them is drawn again.
  redrawPicture(s);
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
  // The graph area's top pixels stand outside the zoom.
  const double pageY = unzoomedAt(y - frame::kTopPixels, m.viewY, m.centreY, m.zoom);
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
    m.viewY = viewShowing(pageY, y - frame::kTopPixels, m.centreY, m.zoom);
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
  // The preview and the view's moves come back to this menu; every other
  // command leaves it.
  bool clearFirst = true;
  for (;;) {
    if (clearFirst) s.con.clrScr();
    s.con.write(kMenuLegend);
    s.con.gotoXY(1, s.con.whereY() + 1);
    s.con.write(kPreviewLegend);
    s.con.write(kViewLegend);
    s.con.gotoXY(1, 1);
    uint8_t key = 0;
    do {
      key = s.io.readKey();
    } while (key != kEscape && key != kEnter && key != 0);
    if (key != 0) return;
    const uint8_t scan = s.io.readKey();
    if (isMoveKey(scan)) {
      moveView(s, scan);
      clearFirst = true;
      continue;
    }
    switch (scan) {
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
