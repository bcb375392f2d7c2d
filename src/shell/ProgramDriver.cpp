// The program driver: start-up, one cycle per graph until the user quits,
// and the per-graph reset that gives the shared state its start values.
// Label positions set here are unzoomed screen pixels (y down); barY is in
// page mils (y up).
#include "shell/ProgramDriver.h"

#include "document/Num16.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "platform/Frontend.h"
#include "shell/CommandLoop.h"
#include "shell/DisplayStart.h"
#include "shell/OpenGraph.h"
#include "session/Session.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int16_t kDefaultBarY = 5100;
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

// Nothing in the editor refers to the document's labels any more: the labels
// of a file just opened are all unselected.
void releaseEditorHold(Session& s) {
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

  releaseEditorHold(s);
  // Without a file the document is the empty one; any label record still
  // linked is released rather than leaked. A file just opened keeps what
  // was read from it.
  if (st.inputName.empty()) {
    clearDocument(s.doc, s.doc.frame);
    s.doc.graph.release();
    st.barY = kDefaultBarY;
  }

  placeCopyblock(s);

  if (s.doc.vgFormat) st.barY = vgBar(s.doc.layout).y;

  s.editor.scratchLabel.pointSize = kResetPointSize;
  st.labelScreenFont = kSansSerifFont;
  st.newLabelBackground = 0;

  setResetTextStyle(s);

  s.editor.scratchLabel.x = kScratchStartX;
  s.editor.scratchLabel.y = kScratchStartY;
  s.editor.scratchLabel.direction = 0;
  s.editor.scratchLabel.charSize = 0;


  s.doc.graph.scanPos = 1;
}

void runCycle(Session& s) {
  ProgramState& st = s.state;
  s.doc.vgFormat = false;

  startDisplay(s);
  computeScreenMap(s);
  if (st.firstPass) showBanner(s);

  openGraph(s);
  s.io.frontend().setTitle(st.inputName);

  perGraphReset(s);
  announceLabels(s);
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
