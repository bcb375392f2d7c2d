// The session's own steps on its view: the screen map set from the graphics
// mode, the copyblock placed from the layout, the separator line drawn, and
// the view value the renderer is handed.
#include "session/Session.h"

#include "document/Copyblock.h"
#include "document/Num16.h"

namespace tl {

void computeScreenMap(Session& s) {
  ScreenMap& m = s.map;
  m.screenMaxX = wrap16(s.gfx.getMaxX());
  m.screenMaxY = wrap16(static_cast<long long>(s.gfx.getMaxY()) - s.state.lineHeight);
  const PixelFrame f = makePixelFrame(m.screenMaxX, m.screenMaxY);
  s.doc.frame = f;
  m.lipsPerPixelX = f.lipsPerPixelX;
  m.lipsPerPixelY = f.lipsPerPixelY;
  m.milsPerLipsX = f.milsPerLipsX;
  m.milsPerLipsY = f.milsPerLipsY;
  m.pixelsPerMilX = f.pixelsPerMilX;
  m.pixelsPerMilY = f.pixelsPerMilY;
  m.zoom = 1;
  m.viewX = div16(m.screenMaxX, 2);
  m.viewY = div16(m.screenMaxY, 2);
  m.centreX = m.viewX;
  m.centreY = m.viewY;
  s.gfx.setViewPort(0, 0, m.screenMaxX, s.state.graphBottom - 1, true);
  m.screenFactorX = div16(720, m.screenMaxX);
  m.screenFactorY = div16(576, m.screenMaxY);
}


void placeCopyblock(Session& s) {
  s.doc.copyblock = placeCopyblock(s.doc.layout, !s.state.inputName.empty(), s.doc.vgFormat);
}

void drawSeparator(Session& s) {
  // Runs before the first computeScreenMap too, so the width comes from the mode.
  const int maxX = s.gfx.getMaxX();
  const int bottom = s.state.graphBottom;
  s.gfx.setColor(s.state.colourDisplay ? 14 : 15);
  s.gfx.setViewPort(0, 0, maxX, bottom, true);
  s.gfx.line(0, bottom, maxX, bottom);
  s.gfx.setViewPort(0, 0, maxX, bottom - 1, true);
}


View viewOf(const Session& s) {
  View v;
  v.map = s.map;
  v.selected = s.editor.selectedLabel;
  v.colourDisplay = s.state.colourDisplay;
  v.labelScreenFont = s.state.labelScreenFont;
  v.figure = &s.figurePicture;
  return v;
}

View pictureView(Session& s) {
  const FigurePicture::Refresh r =
      s.figurePicture.refresh(s.doc, s.map, s.map.screenMaxX + 1, s.state.graphBottom);
  if (r == FigurePicture::Refresh::Failed) showFigureFailure(s);
  return viewOf(s);
}

const std::string* figureFailureLine(const Session& s) {
  if (s.doc.graph.kind() != GraphKind::Figure || s.figurePicture.reason().empty()) return nullptr;
  return &s.figurePicture.reason();
}

void showFigureFailure(Session& s) {
  const std::string* line = figureFailureLine(s);
  if (!line || !s.con.onGraphics()) return;
  const int col = s.con.whereX(), row = s.con.whereY();
  s.con.gotoXY(1, 3);
  s.con.write(line->substr(0, 79));
  s.con.clrEol();
  s.con.gotoXY(col, row);
}

}  // namespace tl
