// The attribute menu (F2): font style, point size and background of the
// selected label, and with them the attributes new labels get. Works on the
// working copy (scratchLabel); sizes are in points.
//
// Font style and background changes do not show on the screen, so they are
// committed to the selected label at once: a later reload of the working
// copy (Undelete, repaint, autosize) must not lose them.
#include "labels/Attributes.h"

#include <string>

#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {

// Sizes that print: 0 is a PostScript error in "show", a negative size
// prints mirrored.
constexpr int16_t kMinPointSize = 1;
constexpr int16_t kMaxPointSize = 60;

// Short name of a style; a style outside the table shows as the default style.
std::string_view shortName(uint8_t style) { return shortFontNames[style < shortFontNames.size() ? style : 3]; }

void writeAttributeLine(Session& s) {
  const Label& l = s.editor.scratchLabel;
  s.con.gotoXY(1, 2);
  s.con.write("font style: ");
  s.con.write(shortName(l.fontStyle));
  s.con.write("        point size: ");
  s.con.write(std::to_string(l.pointSize));
  s.con.write("      ");
  s.con.write(l.background != 0 ? "opaque " : "transparent ");
  s.con.clrEol();
  s.con.newline();
}

void fontDialog(Session& s) {
  s.con.clrScr();
  std::string styles;
  for (size_t i = 0; i < shortFontNames.size(); ++i) {
    styles += std::to_string(i) + ": ";
    styles += shortFontNames[i];
    styles += "  ";
  }
  s.con.write(styles);
  s.con.gotoXY(1, 2);
  s.con.write("select font style (now ");
  s.con.write(shortName(s.editor.scratchLabel.fontStyle));
  s.con.write("): ");
  s.con.clrEol();
  int16_t n = 0;
  if (!readIntegerLine(s, n) || n < 0 || n > 5) {
    s.con.write("font number must be an integer from 0 - 5: no change");
    s.io.delay(1000);
    return;
  }
  s.editor.scratchLabel.fontStyle = static_cast<uint8_t>(n);
  s.editor.newLabelFontStyle = static_cast<uint8_t>(n);
  commitScratch(s.editor);
}

void sizeDialog(Session& s) {
  s.con.write("new character size in points: ");
  int16_t n = 0;
  if (!readIntegerLine(s, n) || n < kMinPointSize || n > kMaxPointSize) {
    s.con.write("input must be an integer from 1 - 60 - no changes made");
    s.con.clrEol();
    s.io.delay(1000);
    return;
  }
  s.editor.scratchLabel.pointSize = n;
  s.editor.newLabelPointSize = n;
}

void backgroundPrompt(Session& s) {
  s.con.gotoXY(1, s.con.whereY());
  s.con.clrEol();
  s.con.write("select label background O)pague or T)ransparent): ");
  uint8_t key = s.io.readKey();
  if (key == 0) {
    // An extended key answers nothing; its scan code is not left behind
    // for the command loop.
    s.io.readKey();
  } else {
    const char ch = static_cast<char>(key);
    s.con.write(std::string_view(&ch, 1));
    if (ch == 'O' || ch == 'o') s.editor.scratchLabel.background = 1;
    if (ch == 'T' || ch == 't') s.editor.scratchLabel.background = 0;
  }
  s.state.newLabelBackground = s.editor.scratchLabel.background;
  commitScratch(s.editor);
}

}  // namespace

void attributeMenu(Session& s) {
  Label* selected = s.editor.selectedLabel;
  if (!selected) {
    s.con.write("no label is selected - didn't do anything");
    s.con.newline();
    s.io.delay(1000);
    return;
  }
  s.con.clrScr();
  s.con.write("F1  font  F2 size  F3 background <ESC> quit");
  writeAttributeLine(s);
  uint8_t key = 0;
  do {
    key = s.io.readKey();
  } while (key != 0 && key != kEscape && key != kEnter);
  if (key == 0) {
    switch (s.io.readKey()) {
      case kF1: fontDialog(s); break;
      case kF2:
        commitScratch(s.editor);
        drawLabelText(s, selected, 0);
        hideSelectionBox(s, selected);
        sizeDialog(s);
        commitScratch(s.editor);
        showSelected(s, selected);
        redrawPicture(s);
        break;
      case kF3: backgroundPrompt(s); break;
      default: break;
    }
    s.state.graphSaved = false;
  }
}

}  // namespace tl
