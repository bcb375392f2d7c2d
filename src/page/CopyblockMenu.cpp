// The copyblock menu (F7), its resize dialog with the size entry, and the
// autosize. The copyblock is in mils of the graph frame (y up); key steps are
// the mils of one screen pixel at the current zoom; the frame and the corner
// mark are drawn by exclusive-or while the menu runs.
#include "page/CopyblockMenu.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "platform/Io.h"
#include "document/Num16.h"
#include "document/Numbers.h"
#include "session/MoveBounds.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "page/Autosize.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {

constexpr const char* kMenuHidden = "copyblock: F7 on/off  ESC quit";
constexpr const char* kMenuShown = "copyblock: F1 resize  F5 repaint  F7 on/off  ESC quit";
constexpr const char* kResizeLegend = "resize copyblock...  F1 move copyblock   F3 autosize   <ESC> quit";
constexpr const char* kMoveLegend = "move copyblock...... F1 size copyblock   <ESC> quit";
constexpr const char* kBadNumber = "bad number - try again";
constexpr const char* kAutosizing = "auto-sizing copyblock...";

// The entry sits behind the prompt on an 80-column line.
constexpr size_t kMaxEntry = 20;

constexpr double kMinInches = 0.5, kMaxWidthInches = 11.0, kMaxHeightInches = 8.5;

double inches(int16_t mils) { return mils / 1000.0; }

// Mils of one screen pixel at the zoom (0 when the mapping is not set).
int16_t milsPerPixel(int16_t zoom, double pixelsPerMil) {
  const double pixels = zoom * pixelsPerMil;
  return pixels == 0 ? 0 : round16(1.0 / pixels);
}

void drawFrameAndMark(Session& s) {
  drawCopyblockFrame(s);
  if (s.editor.resizeMode) drawCornerMark(s);
}

void writeMenu(Session& s) {
  const Copyblock& cb = s.doc.copyblock;
  s.con.clrScr();
  if (s.editor.copyblockHidden) {
    s.con.write(kMenuHidden);
    return;
  }
  s.con.write(kMenuShown);
  s.con.gotoXY(1, 2);
  s.con.write("copyblock size is " + formatReal(inches(cb.width), 4, 2) + " X " +
              formatReal(inches(cb.height), 5, 2) + " inches");
  s.con.gotoXY(1, 1);
}

void repaintInMenu(Session& s) {
  s.con.clrScr();
  s.gfx.setWriteMode(WriteMode::Copy);
  s.gfx.setColor(0);
  drawCopyblockFrame(s);
  s.gfx.setColor(15);
  repaint(s);
  // The frame takes the colour the repaint ended with: the highlight after
  // the selected label, white when no label is selected.
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCopyblockFrame(s);
}

// F7: shows or hides the frame; true when it is now hidden.
bool switchFrame(Session& s) {
  const bool wasHidden = s.editor.copyblockHidden;
  s.editor.copyblockFresh = !wasHidden;
  s.editor.copyblockHidden = false;
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCopyblockFrame(s);
  s.editor.copyblockHidden = !wasHidden;
  return s.editor.copyblockHidden;
}

enum class EntryResult { Taken, Refused, Escaped };

// The size typed in inches, its first character already read. Taken when
// the copyblock took the new size; Escaped when the entry was left empty or
// with Escape.
EntryResult sizeEntry(Session& s, uint8_t first) {
  std::string entry(1, static_cast<char>(first));
  s.con.write(entry);
  for (;;) {
    const uint8_t k = s.io.readKey();
    if (k == kEnter) break;
    if (k == kEscape) {
      entry.clear();
      break;
    }
    if ((k >= '0' && k <= '9') || k == '.' || k == ' ') {
      if (entry.size() >= kMaxEntry) continue;
      const char c = static_cast<char>(k);
      s.con.write(std::string_view(&c, 1));
      entry.push_back(c);
    } else if (k == kBackspace) {
      if (entry.empty()) continue;
      s.con.gotoXY(s.con.whereX() - 1, s.con.whereY());
      s.con.write(" ");
      s.con.gotoXY(s.con.whereX() - 1, s.con.whereY());
      entry.pop_back();
    } else if (k == 0) {
      s.io.readKey();
    }
  }
  if (entry.empty()) return EntryResult::Escaped;

  Copyblock& cb = s.doc.copyblock;
  double widthIn = 0, heightIn = 0;
  if (!parseSizeEntry(entry, inches(cb.height), widthIn, heightIn)) {
    s.io.tone(300, 50);
    s.con.gotoXY(1, s.con.whereY() > 1 ? s.con.whereY() - 1 : 1);
    s.con.clrEol();
    s.con.writeLine(kBadNumber);
    s.io.delay(1000);
    return EntryResult::Refused;
  }
  drawFrameAndMark(s);
  cb.width = round16(widthIn * 1000);
  cb.height = round16(heightIn * 1000);
  cb.right = wrap16(cb.left + cb.width);
  cb.top = wrap16(cb.bottom + cb.height);
  s.gfx.setColor(s.highlightColour());
  drawFrameAndMark(s);
  return EntryResult::Taken;
}

void toggleResizeMode(Session& s) {
  s.con.clrScr();
  if (s.editor.resizeMode) {
    s.con.write(kMoveLegend);
    s.editor.resizeMode = false;
  } else {
    s.con.write(kResizeLegend);
    s.editor.resizeMode = true;
  }
  drawCornerMark(s);
}

void autosizeInDialog(Session& s) {
  s.con.clrScr();
  s.con.write(kAutosizing);
  drawFrameAndMark(s);
  s.gfx.setColor(s.highlightColour());
  autosizeCopyblock(s);
  s.gfx.setWriteMode(WriteMode::Xor);
  drawFrameAndMark(s);
  s.con.clrScr();
  s.con.write(kResizeLegend);
}

}  // namespace

bool parseSizeEntry(std::string_view entry, double currentHeight, double& widthIn, double& heightIn) {
  const size_t space = entry.find(' ');
  std::string_view first = entry;
  std::string_view second;
  bool heightGiven = false;
  if (space != std::string_view::npos && space > 0 && space + 1 < entry.size()) {
    first = entry.substr(0, space);
    second = entry.substr(space + 1);
    if (!second.empty() && second.front() == ' ') second.remove_prefix(1);
    heightGiven = true;
  }
  int fail = 0;
  double x = 0, y = currentHeight;
  if (!parseRealVal(first, x, fail)) return false;
  if (heightGiven && !parseRealVal(second, y, fail)) return false;
  if (x > kMaxWidthInches || x < kMinInches || y > kMaxHeightInches || y < kMinInches) return false;
  widthIn = x;
  heightIn = y;
  return true;
}

void stepCopyblock(Session& s, ArrowStep step) {
  Copyblock& cb = s.doc.copyblock;
  const int16_t stepX = milsPerPixel(s.map.zoom, s.map.pixelsPerMilX);
  const int16_t stepY = milsPerPixel(s.map.zoom, s.map.pixelsPerMilY);
  const MoveRoom room = copyblockRoom(s);
  // Mils grow upward: a step down the screen lowers the copyblock. The
  // moving corner stays in the room, and in a move the other corner too.
  Span spanX = room.x, spanY = room.y;
  if (!s.editor.resizeMode) {
    spanX.hi -= std::max(0, static_cast<int>(cb.width));
    spanY.hi -= std::max(0, static_cast<int>(cb.height));
  }
  cb.left = wrap16(stepWithin(cb.left, step.dx * stepX, spanX));
  cb.bottom = wrap16(stepWithin(cb.bottom, -step.dy * stepY, spanY));
  if (s.editor.resizeMode) {
    // The lower-left corner moves; the upper-right corner stays.
    cb.width = wrap16(cb.right - cb.left);
    cb.height = wrap16(cb.top - cb.bottom);
  } else {
    cb.right = wrap16(cb.left + cb.width);
    cb.top = wrap16(cb.bottom + cb.height);
  }
}

MoveKey moveCopyblock(Session& s, uint8_t firstScan) {
  MoveKey key{true, firstScan};
  for (;;) {
    drawFrameAndMark(s);
    if (const auto step = arrowStep(key.code); step && key.extended) stepCopyblock(s, *step);
    drawFrameAndMark(s);
    if (!nextMoveKey(s.io, key)) break;
  }
  s.editor.copyblockFresh = false;
  return key;
}

void dragCopyblock(Session& s, MouseEvent drag) {
  if (s.editor.copyblockHidden || drag.y < 0 || drag.y >= s.state.graphBottom) return;
  Copyblock& cb = s.doc.copyblock;
  const Copyblock start = cb;
  for (;;) {
    drawFrameAndMark(s);
    cb = start;
    forEachUnitStep(drag.x2 - drag.x, drag.y2 - drag.y, [&](ArrowStep step) { stepCopyblock(s, step); });
    drawFrameAndMark(s);
    if (!drag.dragging || !nextDragStep(s.io, drag)) break;
  }
  if (cb.left != start.left || cb.bottom != start.bottom) s.editor.copyblockFresh = false;
}

void resizeDialog(Session& s) {
  Copyblock& cb = s.doc.copyblock;
  bool done = s.editor.copyblockFresh;
  // An Escape that ended a size entry or came during a move ends the dialog
  // at the next turn.
  bool escapePending = false;
  s.con.clrScr();
  s.con.write(kResizeLegend);
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCornerMark(s);
  do {
    if (s.editor.resizeMode) {
      s.con.gotoXY(1, 2);
      s.con.write("key X,Y dimensions of copyblock (now: " + formatReal(inches(cb.width), 4, 2) +
                  formatReal(inches(cb.height), 5, 2) + " inches): ");
    }
    const MoveKey key = escapePending ? MoveKey{false, kEscape} : readMoveKey(s.io);
    const uint8_t k = key.code;
    if (!key.extended && ((k >= '0' && k <= '9') || k == '.')) {
      const EntryResult entry = sizeEntry(s, k);
      if (entry == EntryResult::Taken) done = true;
      escapePending = entry == EntryResult::Escaped;
    } else if (!key.extended && k == kEscape) {
      done = true;
    } else if (key.extended) {
      if (k == kF1) {
        toggleResizeMode(s);
      } else if (k == kF3 && s.editor.resizeMode) {
        autosizeInDialog(s);
      } else if (isMoveKey(k)) {
        const MoveKey last = moveCopyblock(s, k);
        escapePending = !last.extended && last.code == kEscape;
      }
    }
  } while (!done);
  s.editor.copyblockFresh = false;
  s.state.graphSaved = false;
  if (s.editor.resizeMode) drawCornerMark(s);
  s.editor.resizeMode = false;
}

void copyblockMenu(Session& s) {
  s.con.clrScr();
  // The plain frame gives way to one drawn by exclusive-or, so that showing
  // and hiding it in the menu leaves what it crosses whole.
  redrawPicture(s);
  s.gfx.setColor(s.highlightColour());
  s.gfx.setWriteMode(WriteMode::Xor);
  s.editor.resizeMode = false;

  bool showMenu = true;
  for (;;) {
    if (showMenu) writeMenu(s);
    showMenu = false;
    if (const auto m = s.io.readMouse()) {
      if (m->kind == MouseKind::Drag) dragCopyblock(s, *m);
      continue;
    }
    const uint8_t key = s.io.readKey();
    if (key == kEscape || key == kEnter) break;
    if (key != 0) continue;
    const uint8_t code = s.io.readKey();
    if (code == kF1) {
      if (s.editor.copyblockHidden) continue;
      s.editor.resizeMode = true;
      resizeDialog(s);
      showMenu = true;
    } else if (code == kF5) {
      if (s.editor.copyblockHidden) continue;
      repaintInMenu(s);
      showMenu = true;
    } else if (code == kF7) {
      // Hiding the frame ends the menu.
      if (switchFrame(s)) break;
      showMenu = true;
    } else if (isMoveKey(code)) {
      // Escape or Enter typed during the move ends the menu too.
      const MoveKey last = moveCopyblock(s, code);
      if (!last.extended && (last.code == kEscape || last.code == kEnter)) break;
    }
  }

  s.gfx.setWriteMode(WriteMode::Copy);
  drawCopyblockFrame(s);
}

}  // namespace tl
