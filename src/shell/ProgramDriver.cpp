// The program driver: start-up, one cycle per graph until the user quits,
// and the per-graph reset that gives the shared state its start values.
// Label positions set here are unzoomed screen pixels (y down); barY is in
// page mils (y up).
#include "shell/ProgramDriver.h"

#include "graphin/Loader.h"
#include "document/PageLayout.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "labels/ReadBack.h"
#include "page/CopyblockFrame.h"
#include "platform/Frontend.h"
#include "shell/CommandLoop.h"
#include "shell/DisplayStart.h"
#include "document/Num16.h"
#include "shell/Session.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int16_t kDefaultBarY = 5100;
constexpr int16_t kBarBelowOrigin = 1750;
constexpr int16_t kResetPointSize = 20;
constexpr uint16_t kScratchStartX = 100;
constexpr uint16_t kScratchStartY = 100;

// The banner goes on line 1 of the console window; the file prompt follows on line 2.
void showBanner(Session& s) {
  s.con.gotoXY(1, 1);
  s.con.write(s.state.versionText);
  s.con.gotoXY(1, 2);
}

// The kernel's text style for a 20-point label at zoom 1 (the same formula
// the label drawing uses for any size).
void setResetTextStyle(Session& s) {
  const int16_t multX = div16(2000, static_cast<long long>(s.map.screenFactorX) * 35);
  const int16_t multY = div16(2000, static_cast<long long>(s.map.screenFactorY) * 44);
  s.textMultX = multX;
  s.textMultY = multY;
  s.gfx.setUserCharSize(multX, 100, multY, 100);
  s.gfx.setTextJustify(HJustify::Left, VJustify::Bottom);
  s.gfx.setTextStyle(kSansSerifFont, kHorizDir, 0);
}

// The list is normally empty here (the previous cycle released it); any
// record still linked is released rather than leaked.
void emptyLabelList(Session& s) {
  releaseLabels(s);
  s.editor.cursor = nullptr;
  s.editor.selectedLabel = nullptr;
  s.editor.scratchLabel.next = nullptr;
  s.editor.deletedLabel.next = nullptr;
  s.editor.deletedFull = false;
}

}  // namespace

void startUp(Session& s) {
  s.state.graphicsStarted = false;
  s.state.firstPass = true;
  s.state.defaultSetoriginText = kDefaultSetoriginText;
}

void perGraphReset(Session& s) {
  ProgramState& st = s.state;

  st.lastKey = 0;
  st.quitProgram = false;
  st.endGraph = false;
  st.firstPass = false;
  st.graphSaved = true;

  s.editor.copyblockHidden = true;
  s.editor.copyblockFresh = true;

  if (st.inputName.empty()) {
    s.doc.graph.release();
    s.doc.layout = kDefaultPageLayout;
    s.doc.setoriginText = st.defaultSetoriginText;
    st.barY = kDefaultBarY;
  }

  placeCopyblock(s);

  if (s.doc.vgFormat) st.barY = wrap16(static_cast<long long>(s.doc.layout.originX) - kBarBelowOrigin);

  s.editor.scratchLabel.pointSize = kResetPointSize;
  st.labelScreenFont = kSansSerifFont;
  st.newLabelBackground = 0;

  setResetTextStyle(s);

  s.editor.scratchLabel.x = kScratchStartX;
  s.editor.scratchLabel.y = kScratchStartY;
  s.editor.scratchLabel.direction = 0;
  s.editor.scratchLabel.charSize = 0;

  s.doc.trailerText = kTrailerText;
  st.defaultFontLine = kDefaultFontLine;
  s.doc.fontLine = st.defaultFontLine;

  emptyLabelList(s);

  s.doc.graph.scanPos = 1;
}

void runCycle(Session& s) {
  ProgramState& st = s.state;
  s.doc.vgFormat = false;

  startDisplay(s);
  computeScreenMap(s);
  if (st.firstPass) showBanner(s);

  loadGraph(s);
  s.io.frontend().setTitle(st.inputName);

  perGraphReset(s);
  readBackLabels(s);
  if (!st.inputName.empty()) repaintWithFrame(s);
  selectNext(s);

  commandLoop(s);

  releaseLabels(s);

  if (!st.quitProgram) s.gfx.clearViewPort();
}

int runProgram(Session& s) {
  startUp(s);
  do {
    runCycle(s);
  } while (!s.state.quitProgram);
  s.gfx.closeGraph();
  return 0;
}

}  // namespace tl
