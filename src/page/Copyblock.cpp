// The copyblock's frame and corner mark (page mils of the graph frame, y up,
// drawn through the screen map), and the repaint of the whole picture:
// graph, labels, selection and VG bar, drawn over what the screen shows.
#include "page/Copyblock.h"

#include "labels/LabelDraw.h"
#include "labels/LabelList.h"
#include "shell/Num16.h"
#include "shell/Session.h"
#include "view/GraphDisplay.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int kWhite = 15;
constexpr int kYellow = 14;
constexpr int kErase = 0;
constexpr int16_t kCornerMils = 1000;

}  // namespace

void drawCopyblockFrame(Session& s) {
  const Copyblock& c = s.copyblock;
  if (c.copyblockHidden) return;
  int16_t x1 = c.left, y1 = wrap16(c.bottom + c.height);
  int16_t x2 = c.right, y2 = wrap16(c.top - c.height);
  milsToScreen(s.map, x1, y1);
  milsToScreen(s.map, x2, y2);
  s.gfx.rectangle(x1, y1, x2, y2);
}

void drawCornerMark(Session& s) {
  const Copyblock& c = s.copyblock;
  s.gfx.setLineStyle(0, 0, kThickWidth);
  int16_t x1 = c.left, y1 = c.bottom;
  int16_t x2 = wrap16(c.left + kCornerMils), y2 = wrap16(c.bottom + kCornerMils);
  milsToScreen(s.map, x1, y1);
  milsToScreen(s.map, x2, y2);
  s.gfx.line(x1, y1, x1, y2);
  s.gfx.line(x1, y1, x2, y1);
  s.gfx.setLineStyle(0, 0, kNormalWidth);
}

void repaint(Session& s) {
  LabelList& list = s.labels;
  const int16_t rememberedPoints = list.scratchLabel.pointSize;
  // The picture is not cleared, so a two-colour selection box may still be on
  // it: paint it out first, so that showSelected below draws it rather than
  // taking it away.
  clearSelectionBox(s, list.selectedLabel);
  driveGraphDisplay(s);
  // Labels, box and bar are thin whatever width the graph ended with, and the
  // next repaint starts from the same line style as the first.
  s.gfx.setLineStyle(0, 0, kNormalWidth);
  for (const Label* l = list.head; l; l = l->next) drawLabelText(s, l, kWhite);
  if (list.selectedLabel) showSelected(s, list.selectedLabel);
  if (s.state.vgFormat) drawVgBar(s);
  applyTextSize(s, rememberedPoints);
  if (list.selectedLabel) {
    reloadScratch(list);
    setLabelTextStyle(s, *list.selectedLabel);
  }
}

void repaintWithFrame(Session& s) {
  s.gfx.setColor(kErase);
  drawCopyblockFrame(s);
  s.gfx.setColor(kWhite);
  repaint(s);
  if (s.state.colourDisplay) s.gfx.setColor(kYellow);
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCopyblockFrame(s);
  s.gfx.setWriteMode(WriteMode::Copy);
  s.gfx.setColor(kWhite);
}

}  // namespace tl
