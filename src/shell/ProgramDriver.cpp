// The program driver: start-up, one cycle per graph until the user quits,
// and the per-graph reset that gives the shared state its start values.
// Label positions set here are unzoomed screen pixels (y down); barY is in
// page mils (y up).
#include "shell/ProgramDriver.h"

#include "graphin/Loader.h"
#include "graphin/PageLayout.h"
#include "labels/LabelDraw.h"
#include "labels/LabelList.h"
#include "labels/ReadBack.h"
#include "page/Copyblock.h"
#include "platform/Frontend.h"
#include "shell/CommandLoop.h"
#include "shell/DisplayStart.h"
#include "shell/Num16.h"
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
void emptyLabelList(LabelList& list) {
  if (list.head != nullptr) releaseAllLabels(list);
  list.head = nullptr;
  list.cursor = nullptr;
  list.selectedLabel = nullptr;
  list.scratchLabel.next = nullptr;
  list.deletedLabel.next = nullptr;
  list.deletedFull = false;
}

}  // namespace

void startUp(Session& s) {
  s.state.graphicsStarted = false;
  s.state.firstPass = true;
  s.state.defaultSetoriginText = kDefaultSetoriginText;
}

void perGraphReset(Session& s) {
  ProgramState& st = s.state;
  LabelList& list = s.labels;

  st.lastKey = 0;
  st.quitProgram = false;
  st.endGraph = false;
  st.firstPass = false;
  st.graphSaved = true;

  s.copyblock.copyblockHidden = true;
  s.copyblock.copyblockFresh = true;

  if (st.inputName.empty()) {
    s.graph.release();
    s.layout = kDefaultPageLayout;
    st.setoriginText = st.defaultSetoriginText;
    st.barY = kDefaultBarY;
  }

  placeCopyblock(s);

  if (st.vgFormat) st.barY = wrap16(static_cast<long long>(s.layout.originX) - kBarBelowOrigin);

  list.scratchLabel.pointSize = kResetPointSize;
  st.labelScreenFont = kSansSerifFont;
  st.newLabelBackground = 0;

  setResetTextStyle(s);

  list.scratchLabel.x = kScratchStartX;
  list.scratchLabel.y = kScratchStartY;
  list.scratchLabel.direction = 0;
  list.scratchLabel.charSize = 0;

  st.trailerText = kTrailerText;
  st.defaultFontLine = kDefaultFontLine;
  st.currentFontLine = st.defaultFontLine;

  emptyLabelList(list);

  s.graph.scanPos = 1;
}

void runCycle(Session& s) {
  ProgramState& st = s.state;
  st.logoFontNeeded = false;
  st.vgFormat = false;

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

  releaseAllLabels(s.labels);
  // The records are gone: nothing may point at them any more.
  s.labels.selectedLabel = nullptr;
  s.labels.cursor = nullptr;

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
