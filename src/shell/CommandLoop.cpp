// The editor's command loop for one graph: the two-line legend, one key per
// command, Edit (F4) and the save/quit dialog (F10). Each command says
// whether the legend is to be written again before the next key is read.
#include "shell/CommandLoop.h"

#include "labels/Attributes.h"
#include "labels/LabelCommands.h"
#include "labels/LabelDraw.h"
#include "labels/LabelPointer.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "page/CopyblockMenu.h"
#include "page/Layout.h"
#include "platform/Frontend.h"
#include "psout/ExportDialog.h"
#include "psout/SaveGraph.h"
#include "session/ConsolePrims.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "shell/Extras.h"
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
AfterCommand dialogChoice(Session& s, uint8_t key) {
  switch (key) {
    case kEnter:
      commitSelected(s);
      saveGraph(s);
      return AfterCommand::ShowLegend;
    case 'Q':
      quitCommand(s);
      return AfterCommand::KeepConsole;
    case 'X':
      autosaveCommand(s);
      return AfterCommand::KeepConsole;
    case 'E':
      commitSelected(s);
      exportGraph(s);
      return AfterCommand::ShowLegend;
    case kEscape:
      return AfterCommand::ShowLegend;
    case 0:
      if (s.io.readKey() == kCloseScanCode) quitCommand(s);
      return AfterCommand::ShowLegend;
    default:
      // The dialog legend stays until a later command rewrites the console.
      return AfterCommand::KeepConsole;
  }
}

void showDialogLegend(Session& s) {
  s.con.clrScr();
  s.con.write(kDialogLegend);
  s.con.gotoXY(1, 2);
  s.con.write(kExportLegend);
  s.con.gotoXY(1, 1);
}

void repaintAndLegend(Session& s) {
  s.con.clrScr();
  repaintWithFrame(s);
  showLegend(s);
}

AfterCommand dispatch(Session& s, uint8_t scan) {
  switch (scan) {
    case kF1:
      addLabel(s);
      return AfterCommand::ShowLegend;
    case kF2:
      attributeMenu(s);
      return AfterCommand::ShowLegend;
    case kF3:
      deleteLabel(s);
      return AfterCommand::KeepConsole;
    case kF4:
      return editCommand(s);
    case kF5:
      repaintAndLegend(s);
      return AfterCommand::KeepConsole;
    case kF6:
      extrasMenu(s);
      return AfterCommand::ShowLegend;
    case kF7:
      copyblockMenu(s);
      return AfterCommand::ShowLegend;
    case kF8:
      layoutScreen(s);
      repaintAndLegend(s);
      return AfterCommand::KeepConsole;
    case kF9:
      undeleteLabel(s);
      return AfterCommand::KeepConsole;
    case kF10:
      return saveQuitDialog(s);
    case kCtrlHome:
      selectFirst(s);
      return AfterCommand::KeepConsole;
    case kCtrlEnd:
      selectLast(s);
      return AfterCommand::KeepConsole;
    case kHome:
      selectNext(s);
      return AfterCommand::KeepConsole;
    case kEnd:
      selectPrevious(s);
      return AfterCommand::KeepConsole;
    case kCloseScanCode:
      // Closing the window is F10 followed by Q: unsaved changes are asked about.
      showDialogLegend(s);
      return dialogChoice(s, 'Q');
    default:
      if (arrowStep(scan)) moveLabel(s, scan);
      return AfterCommand::KeepConsole;
  }
}

// The mouse in the main legend: a click selects, a double click edits, a
// drag moves the label under the pointer; the wheel zooms around it.
AfterCommand mouseCommand(Session& s, const MouseEvent& m) {
  switch (m.kind) {
    case MouseKind::Click:
      clickLabel(s, m.x, m.y);
      return AfterCommand::KeepConsole;
    case MouseKind::DoubleClick: {
      Label* label = labelAt(s, m.x, m.y);
      if (!label) return AfterCommand::KeepConsole;
      if (label != s.editor.selectedLabel) selectLabel(s, label);
      return editCommand(s);
    }
    case MouseKind::Drag:
      dragLabel(s, m);
      return AfterCommand::KeepConsole;
    case MouseKind::Wheel:
      wheelZoom(s, m.notches, m.x, m.y);
      return AfterCommand::KeepConsole;
  }
  return AfterCommand::KeepConsole;
}

}  // namespace

void showLegend(Session& s) {
  s.con.clrScr();
  drawSeparator(s);
  s.con.write(kLegendLine1);
  s.con.gotoXY(1, 2);
  s.con.write(kLegendLine2);
  s.con.gotoXY(1, 1);
  // A figure Ghostscript could not draw: the reason stays under the legend.
  showFigureFailure(s);
}

AfterCommand editCommand(Session& s) {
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
    redrawPicture(s);
    s.state.graphSaved = false;
  }
  return AfterCommand::ShowLegend;
}

AfterCommand saveQuitDialog(Session& s) {
  showDialogLegend(s);
  return dialogChoice(s, upperCase(s.io.readKey()));
}

void commandLoop(Session& s) {
  const ProgramState& st = s.state;
  AfterCommand next = AfterCommand::ShowLegend;
  while (!st.quitProgram && !st.endGraph) {
    if (next == AfterCommand::ShowLegend) showLegend(s);
    // Plain keys are no commands: they leave the console as it is.
    next = AfterCommand::KeepConsole;
    if (const auto m = s.io.readMouse()) {
      next = mouseCommand(s, *m);
      continue;
    }
    if (s.io.readKey() != 0) continue;
    next = dispatch(s, s.io.readKey());
  }
}

}  // namespace tl
