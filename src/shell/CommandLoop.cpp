// The editor's command loop for one graph: the two-line legend, one key per
// command, Edit (F4) and the save/quit dialog (F10). lastKey steers the
// legend: it is shown again at the top of an iteration only when lastKey is 0.
#include "shell/CommandLoop.h"

#include "labels/Attributes.h"
#include "labels/LabelCommands.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "page/CopyblockMenu.h"
#include "page/Layout.h"
#include "platform/Frontend.h"
#include "psout/SaveGraph.h"
#include "shell/ConsolePrims.h"
#include "shell/Session.h"
#include "view/Extras.h"
#include "view/ScreenMap.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {

constexpr const char* kLegendLine1 = "F1 Add    F2 Attrib    F3 Delete    F4 Edit    F5 Repaint    F6 Extras ";
constexpr const char* kLegendLine2 = "F7 Copyblock   F8 Layout  F9 Undelete   F10 save/quit   Home, End select +,-";
constexpr const char* kDialogLegend = "X quit (autosave)   Q quit   <CR> save, new file   ESC return to main menu";
constexpr const char* kNothingSelected = "nothing is selected";
constexpr const char* kGraphChanged = "Graph has been changed. ";
constexpr const char* kSaveBeforeQuitting = "Save it before quitting (y/n)? [y]";
constexpr int kNothingSelectedPauseMs = 500;


constexpr uint8_t kSelectionDone = 1;

void commitSelected(Session& s) {
  if (s.editor.selectedLabel != nullptr) commitScratch(s.editor);
}

uint8_t upperCase(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 'a' + 'A') : ch; }

// Q and X end the program whatever the save step did: escaping from its
// file prompt quits without saving, as the dialog promises. An autosave that
// failed has left the input file as it was (saves go through a temporary
// file), so nothing on the disk is lost.
void quitAfterSave(Session& s) { s.state.quitProgram = true; }

void quitCommand(Session& s) {
  ProgramState& st = s.state;
  if (st.graphSaved) {
    s.con.clrScr();
    st.quitProgram = true;
    return;
  }
  beep(s);
  s.con.clrScr();
  s.con.write(kGraphChanged);
  s.con.write(kSaveBeforeQuitting);
  s.con.gotoXY(s.con.whereX() - 2, s.con.whereY());
  uint8_t answer = s.io.readKey();
  if (answer == 0) {
    // An extended key counts as yes; its scan code must not reach the file prompt.
    if (s.io.keyPressed()) s.io.readKey();
  } else {
    s.con.write(std::string(1, static_cast<char>(answer)));
  }
  if (answer == 'N' || answer == 'n') {
    st.quitProgram = true;
    return;
  }
  commitSelected(s);
  saveGraph(s);
  quitAfterSave(s);
}

void autosaveCommand(Session& s) {
  ProgramState& st = s.state;
  commitSelected(s);
  if (st.inputName.empty()) {
    saveGraph(s);
  } else if (!st.graphSaved) {
    autosave(s);
  }
  quitAfterSave(s);
}

// The dialog's answer, already read and turned to upper case.
void dialogChoice(Session& s, uint8_t key) {
  ProgramState& st = s.state;
  st.lastKey = key;
  switch (key) {
    case kEnter:
      commitSelected(s);
      saveGraph(s);
      st.lastKey = 0;
      break;
    case 'Q':
      quitCommand(s);
      break;
    case 'X':
      autosaveCommand(s);
      break;
    case kEscape:
      st.lastKey = 0;
      break;
    case 0: {
      const uint8_t scan = s.io.readKey();
      st.lastKey = 0;
      if (scan == kCloseScanCode) quitCommand(s);
      break;
    }
    default:
      // The dialog legend stays until a later command rewrites the console.
      break;
  }
}

void showDialogLegend(Session& s) {
  s.con.clrScr();
  s.con.write(kDialogLegend);
}

void repaintAndLegend(Session& s) {
  s.con.clrScr();
  repaintWithFrame(s);
  showLegend(s);
}

void dispatch(Session& s, uint8_t scan) {
  ProgramState& st = s.state;
  switch (scan) {
    case kF1:
      addLabel(s);
      st.lastKey = 0;
      break;
    case kF2:
      attributeMenu(s);
      st.lastKey = 0;
      break;
    case kF3:
      deleteLabel(s);
      break;
    case kF4:
      editCommand(s);
      break;
    case kF5:
      repaintAndLegend(s);
      break;
    case kF6:
      extrasMenu(s);
      st.lastKey = 0;
      break;
    case kF7:
      copyblockMenu(s);
      st.lastKey = 0;
      break;
    case kF8:
      layoutScreen(s);
      repaintAndLegend(s);
      break;
    case kF9:
      undeleteLabel(s);
      st.lastKey = kSelectionDone;
      break;
    case kF10:
      saveQuitDialog(s);
      break;
    case kCtrlHome:
      selectFirst(s);
      st.lastKey = kSelectionDone;
      break;
    case kCtrlEnd:
      selectLast(s);
      st.lastKey = kSelectionDone;
      break;
    case kHome:
      selectNext(s);
      st.lastKey = kSelectionDone;
      break;
    case kEnd:
      selectPrevious(s);
      st.lastKey = kSelectionDone;
      break;
    case kUp:
    case kPgUp:
    case kLeft:
    case kRight:
    case kDown:
    case kPgDn:
    case kCtrlLeft:
    case kCtrlRight:
      moveLabel(s);
      break;
    case kCloseScanCode:
      // Closing the window is F10 followed by Q: unsaved changes are asked about.
      showDialogLegend(s);
      dialogChoice(s, 'Q');
      break;
    default:
      break;
  }
}

}  // namespace

void showLegend(Session& s) {
  s.con.clrScr();
  drawSeparator(s);
  s.con.write(kLegendLine1);
  s.con.gotoXY(1, 2);
  s.con.write(kLegendLine2);
  s.con.gotoXY(1, 1);
}

void editCommand(Session& s) {
  if (s.editor.selectedLabel == nullptr) {
    s.con.write(kNothingSelected);
    s.io.delay(kNothingSelectedPauseMs);
  } else {
    commitScratch(s.editor);
    textEntry(s);
    drawLabelText(s, s.editor.selectedLabel, 0);
    hideSelectionBox(s, s.editor.selectedLabel);
    commitScratch(s.editor);
    showSelected(s, s.editor.selectedLabel);
    s.state.graphSaved = false;
  }
  s.state.lastKey = 0;
}

void saveQuitDialog(Session& s) {
  showDialogLegend(s);
  dialogChoice(s, upperCase(s.io.readKey()));
}

void commandLoop(Session& s) {
  ProgramState& st = s.state;
  while (!st.quitProgram && !st.endGraph) {
    if (st.lastKey == 0) showLegend(s);
    st.lastKey = s.io.readKey();
    if (st.lastKey != 0) continue;
    st.lastKey = s.io.readKey();
    dispatch(s, st.lastKey);
  }
}

}  // namespace tl
