// The copyblock's frame and corner mark (page mils of the graph frame, y up,
// drawn through the screen map), and the repaint of the whole picture:
// graph, labels, selection and VG bar, drawn over what the screen shows.
#include "page/CopyblockFrame.h"

#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "document/Num16.h"
#include "session/Session.h"
#include "view/Picture.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int kWhite = 15;
constexpr int kYellow = 14;
constexpr int kErase = 0;
constexpr int16_t kCornerMils = 1000;

}  // namespace

void drawCopyblockFrame(Session& s) {
  if (s.editor.copyblockHidden) return;
  paintCopyblockFrame(s.gfx, viewOf(s), s.doc.copyblock);
}

void drawCornerMark(Session& s) {
  const Copyblock& c = s.doc.copyblock;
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
  drawPicture(s.doc, pictureView(s), s.gfx);
  // The working copy taken from the selected label, as the editor's
  // commands expect after a repaint.
  reloadScratch(s.editor);
  setEditorTextStyle(s);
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
