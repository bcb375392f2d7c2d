// The page layout screen (F8). The sheet is shown scaled in the orientation
// being laid out; the graph box is the copyblock (mils of the graph frame,
// y up) moved by the shown origin (mils from the sheet's lower-left corner).
// Screen positions are pixels, y down. Leaving the screen turns the shown
// place into the PageLayout origin (mils on the upright page) and bounding
// box (points).
#include "page/Layout.h"

#include <algorithm>
#include <string>
#include <utility>

#include "document/PageLayout.h"
#include "labels/LabelDraw.h"
#include "page/CopyblockFrame.h"
#include "platform/Io.h"
#include "document/Num16.h"
#include "session/MoveBounds.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "view/ScreenMap.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {


constexpr const char* kLegendLandscape =
    "F8 change to portrait            <HOME> center graph           <ESC> quit";
constexpr const char* kLegendPortrait =
    "F8 change to landscape           <HOME> center graph           <ESC> quit";
// One text: "(inches)" starts line 3 under the heading.
constexpr const char* kMarginsHeading = "margins:    left       top      right    bottom\r\n(inches)";

// Sheet sizes in mils, upright.
constexpr int16_t kShortSide = 8500;
constexpr int16_t kLongSide = 11000;

// The copyblock's lower edge sits 7.13 inches below the origin on a
// landscape VG sheet.
constexpr int16_t kVgOriginAboveBottom = 7130;

// Sums of mils are 16-bit values: they wrap before they are scaled.
int16_t sheetToScreenX(const LayoutView& v, int x) { return round16(wrap16(x) * v.pixelsPerMilX + v.paper.left); }
int16_t sheetToScreenY(const LayoutView& v, int y) { return round16(wrap16(y) * v.pixelsPerMilY + v.paper.bottom); }

int16_t milsToPoints(int mils) { return round16(wrap16(mils) * 72.0 / 1000.0); }

// The shown origin from the layout's origin (which is measured on the
// upright page).
void shownOriginFromLayout(LayoutView& v, const PageLayout& layout) {
  if (layout.rotated) {
    v.shownOriginX = layout.originY;
    v.shownOriginY = wrap16(v.paperHeight - layout.originX);
  } else {
    v.shownOriginX = layout.originX;
    v.shownOriginY = layout.originY;
  }
}

void shownOriginToLayout(const LayoutView& v, PageLayout& layout) {
  if (layout.rotated) {
    layout.originX = wrap16(v.paperHeight - v.shownOriginY);
    layout.originY = v.shownOriginX;
  } else {
    layout.originX = v.shownOriginX;
    layout.originY = v.shownOriginY;
  }
}

// White, three pixels thick, by exclusive-or: a second call removes it.
void drawPaperOutline(Session& s, const LayoutView& v) {
  const LineSettings saved = s.gfx.lineSettings();
  const int colour = s.gfx.getColor();
  s.gfx.setColor(15);
  s.gfx.setLineStyle(saved.style, saved.pattern, kThickWidth);
  s.gfx.rectangle(v.paper.left, v.paper.top, v.paper.right, v.paper.bottom);
  s.gfx.setLineStyle(saved.style, saved.pattern, saved.thickness);
  s.gfx.setColor(colour);
}

void drawGraphBox(Session& s, const LayoutView& v) {
  const Copyblock& cb = s.doc.copyblock;
  s.gfx.rectangle(sheetToScreenX(v, v.shownOriginX + cb.left), sheetToScreenY(v, v.shownOriginY + cb.bottom),
                  sheetToScreenX(v, v.shownOriginX + cb.right), sheetToScreenY(v, v.shownOriginY + cb.top));
}

void showMargins(Session& s, const LayoutView& v) {
  const Margins m = marginsOf(v, s.doc.copyblock);
  s.con.gotoXY(10, 3);
  for (int16_t mils : {m.left, m.top, m.right, m.bottom}) {
    s.con.write(formatReal(mils / 1000.0, 8, 3));
    s.con.gotoXY(s.con.whereX() + 2, s.con.whereY());
  }
}

void setUpView(Session& s, LayoutView& v) {
  s.gfx.clearViewPort();
  v = layoutViewFor(s.gfx.getMaxX(), s.gfx.getMaxY(), s.state.lineHeight, s.doc.layout);
  s.gfx.setWriteMode(WriteMode::Copy);
  drawSeparator(s);
  s.gfx.setColor(15);
  s.gfx.setWriteMode(WriteMode::Xor);
  drawPaperOutline(s, v);
  if (s.state.colourDisplay) s.gfx.setColor(14);

  s.con.clrScr();
  s.con.write(s.doc.layout.rotated ? kLegendLandscape : kLegendPortrait);
  s.con.gotoXY(1, 2);
  s.con.write(kMarginsHeading);
  s.con.gotoXY(1, 3);
}

// F8: the other orientation, keeping the left and top margins.
void switchOrientation(Session& s, LayoutView& v) {
  drawGraphBox(s, v);
  drawPaperOutline(s, v);
  const int16_t leftDistance = v.shownOriginX;
  const int16_t topDistance = wrap16(v.paperHeight - v.shownOriginY);
  s.doc.layout.rotated = !s.doc.layout.rotated;
  s.doc.layout.layoutChanged = true;
  setUpView(s, v);
  v.shownOriginX = leftDistance;
  v.shownOriginY = wrap16(v.paperHeight - topDistance);
  shownOriginToLayout(v, s.doc.layout);
  drawGraphBox(s, v);
  showMargins(s, v);
}

// The origins that keep both edges of the box, at a and b from the origin,
// within the room.
Span originSpan(Span room, int a, int b) { return {room.lo - std::min(a, b), room.hi - std::max(a, b)}; }

// One arrow step of the graph box: the mils that half a screen pixel
// stands for. Sheet y grows upward: a step down the screen lowers the
// origin. The graph box stays within the sheet plus one screen.
void stepGraphBox(Session& s, LayoutView& v, ArrowStep step) {
  const int16_t stepX = round16(0.5 / v.pixelsPerMilX);
  const int16_t stepY = wrap16(-round16(0.5 / v.pixelsPerMilY));
  const Copyblock& cb = s.doc.copyblock;
  const MoveRoom room =
      layoutBoxRoom(v.paperWidth, v.paperHeight, static_cast<int>((s.gfx.getMaxX() + 1) / v.pixelsPerMilX),
                    static_cast<int>((s.gfx.getMaxY() + 1) / -v.pixelsPerMilY));
  v.shownOriginX = wrap16(stepWithin(v.shownOriginX, step.dx * stepX, originSpan(room.x, cb.left, cb.right)));
  v.shownOriginY = wrap16(stepWithin(v.shownOriginY, -step.dy * stepY, originSpan(room.y, cb.bottom, cb.top)));
}

void moveLoop(Session& s, LayoutView& v, MoveKey key) {
  s.doc.layout.layoutChanged = true;
  do {
    drawGraphBox(s, v);
    if (key.extended && key.code == kHome) {
      centreGraph(s, v);
    } else if (const auto step = arrowStep(key.code); step && key.extended) {
      stepGraphBox(s, v, *step);
    }
    drawGraphBox(s, v);
    showMargins(s, v);
  } while (nextMoveKey(s.io, key));
}

// A drag anywhere above the console moves the graph box with the pointer:
// two arrow steps (half a pixel each) per screen pixel, counted from where
// the box was when the button went down.
void dragGraphBox(Session& s, LayoutView& v, MouseEvent drag) {
  if (drag.y < 0 || drag.y >= s.state.graphBottom) return;
  const int16_t startX = v.shownOriginX, startY = v.shownOriginY;
  for (;;) {
    drawGraphBox(s, v);
    v.shownOriginX = startX;
    v.shownOriginY = startY;
    forEachUnitStep(2 * (drag.x2 - drag.x), 2 * (drag.y2 - drag.y), [&](ArrowStep step) { stepGraphBox(s, v, step); });
    drawGraphBox(s, v);
    showMargins(s, v);
    if (!drag.dragging || !nextDragStep(s.io, drag)) break;
  }
  if (v.shownOriginX != startX || v.shownOriginY != startY) s.doc.layout.layoutChanged = true;
}

}  // namespace

LayoutView layoutViewFor(int maxX, int maxY, int lineHeight, const PageLayout& layout) {
  LayoutView v;
  v.paper.height = wrap16(maxY - 3 * lineHeight - 3);
  v.paper.top = 1;
  if (layout.rotated) {
    v.paperWidth = kLongSide;
    v.paperHeight = kShortSide;
    v.paper.width = round16(maxX * 0.9);
    v.paper.left = round16(maxX * 0.05);
  } else {
    // The portrait sheet keeps the landscape sheet's height; its width is
    // scaled twice by the ratio of the sides as the original screen had it.
    constexpr double kRatio = 0.6954545454546;
    v.paperWidth = kShortSide;
    v.paperHeight = kLongSide;
    v.paper.width = round16(maxX * (kRatio * kRatio));
    v.paper.left = div16(maxX - v.paper.width, 2);
  }
  v.paper.right = wrap16(v.paper.left + v.paper.width);
  v.paper.bottom = wrap16(v.paper.top + v.paper.height);
  v.pixelsPerMilX = static_cast<double>(v.paper.right - v.paper.left) / v.paperWidth;
  v.pixelsPerMilY = static_cast<double>(v.paper.top - v.paper.bottom) / v.paperHeight;
  shownOriginFromLayout(v, layout);
  return v;
}

Margins marginsOf(const LayoutView& v, const Copyblock& cb) {
  Margins m;
  m.left = wrap16(v.shownOriginX + cb.left);
  m.top = wrap16(v.paperHeight - (v.shownOriginY + cb.top));
  m.right = wrap16(v.paperWidth - (v.shownOriginX + cb.right));
  m.bottom = wrap16(v.shownOriginY + cb.top - cb.height);
  return m;
}

void centreGraph(Session& s, LayoutView& v) {
  const Copyblock& cb = s.doc.copyblock;
  v.shownOriginX = wrap16(v.paperWidth / 2 - (cb.left + div16(cb.width, 2)));
  if (!s.doc.vgFormat || !s.doc.layout.rotated) {
    // A portrait sheet has no VG furniture place of its own: centre it plainly.
    v.shownOriginY = wrap16(v.paperHeight / 2 - (cb.bottom + div16(cb.height, 2)));
    return;
  }
  s.doc.layout.originX = wrap16(cb.bottom + kVgOriginAboveBottom);
  v.shownOriginY = wrap16(v.paperHeight - s.doc.layout.originX);
  s.gfx.setWriteMode(WriteMode::Copy);
  removeLogoLabels(s);
  addLogoLabel(s);
  s.gfx.setWriteMode(WriteMode::Xor);
  s.state.barY = vgBar(s.doc.layout).y;
  s.gfx.setColor(s.highlightColour());
}

void applyLayout(Session& s, const LayoutView& v) {
  PageLayout& l = s.doc.layout;
  const Copyblock& cb = s.doc.copyblock;
  shownOriginToLayout(v, l);
  if (l.rotated) {
    l.bboxLeft = milsToPoints(v.paperHeight - (v.shownOriginY + cb.bottom));
    l.bboxBottom = milsToPoints(v.shownOriginX + cb.left);
    l.bboxRight = milsToPoints(v.paperHeight - (v.shownOriginY + cb.top));
    l.bboxTop = milsToPoints(v.shownOriginX + cb.right);
  } else {
    l.bboxLeft = milsToPoints(l.originX + cb.left);
    l.bboxBottom = milsToPoints(l.originY + cb.bottom);
    l.bboxRight = milsToPoints(l.originX + cb.right);
    l.bboxTop = milsToPoints(l.originY + cb.top);
  }
  if (l.bboxRight < l.bboxLeft) std::swap(l.bboxLeft, l.bboxRight);
  if (l.bboxTop < l.bboxBottom) std::swap(l.bboxBottom, l.bboxTop);
  l.bboxWidth = wrap16(l.bboxRight - l.bboxLeft);
  l.bboxHeight = wrap16(l.bboxTop - l.bboxBottom);
  if (l.layoutChanged) s.state.graphSaved = false;
}

// Under the VG format the logo belongs to the sheet: on a portrait sheet it
// moves back to its place whenever the origin moved, and it is placed anew
// when the sheet turned (a landscape sheet re-places it when centred).
void replaceLogo(Session& s, const PageLayout& before) {
  const PageLayout& l = s.doc.layout;
  if (!s.doc.vgFormat) return;
  const bool turned = l.rotated != before.rotated;
  const bool moved = l.originX != before.originX || l.originY != before.originY;
  if (!turned && (l.rotated || !moved)) return;
  s.gfx.setWriteMode(WriteMode::Copy);
  removeLogoLabels(s);
  addLogoLabel(s);
  s.gfx.setWriteMode(WriteMode::Xor);
  s.state.barY = vgBar(l).y;
}

void layoutScreen(Session& s) {
  LayoutView v;
  const PageLayout before = s.doc.layout;
  setUpView(s, v);
  drawGraphBox(s, v);
  showMargins(s, v);

  for (;;) {
    if (const auto m = s.io.readMouse()) {
      if (m->kind == MouseKind::Drag) dragGraphBox(s, v, *m);
      continue;
    }
    const MoveKey key = readMoveKey(s.io);
    if (!key.extended) {
      if (key.code == kEscape) break;
      continue;
    }
    if (key.code == kF8) {
      switchOrientation(s, v);
    } else if (isMoveKey(key.code)) {
      moveLoop(s, v, key);
    }
  }

  applyLayout(s, v);
  replaceLogo(s, before);

  drawGraphBox(s, v);
  drawPaperOutline(s, v);
  if (s.state.colourDisplay) s.gfx.setColor(15);
  s.gfx.setWriteMode(WriteMode::Copy);
}

}  // namespace tl
