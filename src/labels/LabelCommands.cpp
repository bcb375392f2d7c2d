// Label commands of the editor: Add (F1), the text entry that Add and Edit
// use, Delete (F3), Undelete (F9), moving the selected label with the cursor
// keys, and the rotation the Extras menu offers.
//
// Label positions are unzoomed screen pixels (y grows downward); the text
// entry works on line 1 of the console window, where the column of a
// character equals its position in the working line (1-based).
#include "labels/LabelCommands.h"

#include <algorithm>
#include <string>

#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "session/ConsolePrims.h"
#include "document/Num16.h"
#include "session/MoveBounds.h"
#include "session/MoveKeys.h"
#include "session/Session.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {


constexpr int kMaxWorkingLine = 255;
constexpr uint8_t kFirstC1Control = 128;
constexpr uint8_t kLastC1Control = 159;

enum class EntryMode { Insert, Overwrite };

// The working line of one text entry: at most 255 characters; Enter keeps the
// first 80, what a label can store.
struct Entry {
  std::string line;
  int pos = 1;  // cursor position, 1 .. length + 1
  EntryMode mode = EntryMode::Insert;
  int len() const { return static_cast<int>(line.size()); }
};

int consoleWidth(const Session& s) {
  const TextWindow& w = s.con.textWindow();
  return w.right - w.left + 1;
}

// The glyph and the characters are drawn only on columns the console line
// has; a full 80-character line on an 80-column console keeps its cursor
// (position 81) off screen.
bool onLine(const Session& s, int column) { return column >= 1 && column <= consoleWidth(s); }

void showEntryCursor(Session& s, int column) {
  if (onLine(s, column)) showCursorAt(s, column);
}

// Removes the glyph that showEntryCursor drew at the cursor's column.
void hideEntryCursor(Session& s, int column) {
  if (!onLine(s, column)) return;
  s.con.gotoXY(column, 1);
  xorGlyph(s, s.state.entryCursorGlyph);
}

void writeAt(Session& s, int column, char ch) {
  if (!onLine(s, column)) return;
  s.con.gotoXY(column, 1);
  s.con.write(std::string_view(&ch, 1));
}

void showEntry(Session& s, const Entry& e) {
  if (onLine(s, e.pos)) {
    showTextAndCursor(s, e.line, e.pos);
  } else {
    s.con.clrScr();
    writeTail(s, e.line, 1);
  }
}

void entryBackspace(Session& s, Entry& e) {
  if (e.pos == 1) return;
  writeAt(s, e.pos, ' ');
  e.pos -= 1;
  writeAt(s, e.len(), ' ');
  e.line.erase(static_cast<size_t>(e.pos - 1), 1);
  writeTail(s, e.line, e.pos);
  showEntryCursor(s, e.pos);
}

void entryCharacter(Session& s, Entry& e, uint8_t key) {
  const char ch = static_cast<char>(key);
  const int maxLen = kMaxWorkingLine;
  // A full line has no room behind its end: the character is refused.
  if (e.pos > maxLen) return;
  if (e.mode == EntryMode::Insert) {
    e.line.insert(static_cast<size_t>(e.pos - 1), 1, ch);
    if (e.len() > maxLen) {
      // The last character falls off; its column is cleared.
      e.line.pop_back();
    }
  } else if (e.pos > e.len()) {
    e.line.push_back(ch);
  } else {
    e.line[static_cast<size_t>(e.pos - 1)] = ch;
  }
  writeTail(s, e.line, e.pos);
  e.pos += 1;
  showEntryCursor(s, e.pos);
}

void entryLeft(Session& s, Entry& e) {
  if (e.pos == e.len() + 1) {
    if (onLine(s, e.pos)) {
      s.con.gotoXY(e.pos, 1);
      s.con.clrEol();
    }
  } else {
    writeAt(s, e.pos, e.line[static_cast<size_t>(e.pos - 1)]);
  }
  e.pos = std::max(1, e.pos - 1);
  showEntryCursor(s, e.pos);
}

void entryRight(Session& s, Entry& e) {
  if (e.pos < e.len()) {
    writeAt(s, e.pos, e.line[static_cast<size_t>(e.pos - 1)]);
    e.pos += 1;
  } else {
    if (e.pos == e.len()) hideEntryCursor(s, e.pos);
    writeAt(s, e.len() + 1, ' ');
    e.pos = e.len() + 1;
  }
  showEntryCursor(s, e.pos);
}

void entryDel(Session& s, Entry& e) {
  if (e.pos > e.len()) return;
  writeAt(s, e.len(), ' ');
  e.line.erase(static_cast<size_t>(e.pos - 1), 1);
  writeTail(s, e.line, e.pos);
  showEntryCursor(s, e.pos);
}

void entryExtended(Session& s, Entry& e, const std::string& original, uint8_t scan) {
  switch (scan) {
    case kLeft: entryLeft(s, e); break;
    case kRight: entryRight(s, e); break;
    case kHome:
      hideEntryCursor(s, e.pos);
      e.pos = 1;
      showEntryCursor(s, e.pos);
      break;
    case kEnd:
      hideEntryCursor(s, e.pos);
      e.pos = e.len() + 1;
      showEntryCursor(s, e.pos);
      break;
    case kDel: entryDel(s, e); break;
    case kIns:
      hideEntryCursor(s, e.pos);
      if (e.mode == EntryMode::Insert) {
        e.mode = EntryMode::Overwrite;
        s.state.entryCursorGlyph = kUnderscoreGlyph;
      } else {
        e.mode = EntryMode::Insert;
        s.state.entryCursorGlyph = kBlockGlyph;
      }
      showEntryCursor(s, e.pos);
      break;
    case kF10:
      e.line = original;
      e.pos = e.len() + 1;
      showEntry(s, e);
      break;
    default: break;
  }
}

// The keys that move a label: the arrow-step keys.
bool movesLabel(const MoveKey& key) { return key.extended && arrowStep(key.code).has_value(); }

// Applies one movement key (a scan code) to the working copy's position,
// within the room labels have.
void applyMoveKey(Label& l, uint8_t scan, const MoveRoom& room) {
  const auto step = arrowStep(scan);
  if (!step) return;
  l.x = wrapU16(stepWithin(l.x, step->dx, room.x));
  l.y = wrapU16(stepWithin(l.y, step->dy, room.y));
}

}  // namespace

void addLabel(Session& s) {
  LabelList& list = s.doc.labels;
  if (s.editor.selectedLabel) {
    commitScratch(s.editor);
    showUnselected(s, s.editor.selectedLabel);
  }
  Label* label = insertLabel(list);
  s.editor.cursor = label;
  initLabel(s, *label);
  setLabelTextStyle(s, *label);
  // One line spacing (45/32 of a text height) below the last selected label,
  // in unzoomed pixels.
  const uint16_t spacing = wrapU16(static_cast<long long>(s.gfx.textHeight("M")) * 45);
  const int zoom = s.map.zoom > 0 ? s.map.zoom : 1;
  label->x = s.editor.scratchLabel.x;
  label->y = wrapU16(s.editor.scratchLabel.y + (spacing / 32) / zoom);
  s.editor.scratchLabel = *label;
  textEntry(s);
  label->assignKeepLink(s.editor.scratchLabel);
  showSelected(s, label);
  s.editor.selectedLabel = label;
  s.editor.cursor = label;
  s.state.graphSaved = false;
}

void textEntry(Session& s) {
  Label& scratch = s.editor.scratchLabel;
  const std::string original = scratch.text.substr(0, kMaxText);
  Entry e;
  e.line = original;
  e.pos = e.len() + 1;
  e.mode = EntryMode::Insert;
  s.state.entryCursorGlyph = kBlockGlyph;
  showEntry(s, e);
  for (;;) {
    const uint8_t key = s.io.readKey();
    if (key == kEscape) return;
    if (key == kEnter) {
      scratch.text = e.line.substr(0, kMaxText);
      return;
    }
    if (key == 0) {
      entryExtended(s, e, original, s.io.readKey());
    } else if (key == kBackspace) {
      entryBackspace(s, e);
    } else if (key >= kFirstC1Control && key <= kLastC1Control) {
      // Latin-1's control codes have no glyph on screen or on paper.
    } else {
      entryCharacter(s, e, key);
    }
  }
}

void deleteLabel(Session& s) {
  LabelList& list = s.doc.labels;
  Label* victim = s.editor.selectedLabel;
  if (!victim) {
    beep(s);
    return;
  }
  hideSelectionBox(s, victim);
  drawLabelText(s, victim, 0);
  Label* successor = nullptr;
  if (victim == list.head) {
    list.head = victim->next;
    successor = list.head;
  } else {
    Label* pred = list.head;
    while (pred && pred->next != victim) pred = pred->next;
    if (pred) pred->next = victim->next;
    successor = pred;
  }
  s.editor.deletedLabel = *victim;
  s.editor.deletedLabel.next = nullptr;  // the buffer is never a member of the list
  s.editor.deletedFull = true;
  if (s.editor.cursor == victim) s.editor.cursor = successor;
  delete victim;
  if (successor) {
    s.editor.selectedLabel = successor;
    reloadScratch(s.editor);
    showSelected(s, successor);
  } else {
    // scratchLabel keeps its values, so the next Add goes below the deleted label.
    s.editor.selectedLabel = nullptr;
  }
  // What lay under the deleted label is drawn again.
  redrawPicture(s);
  s.state.graphSaved = false;
}

void undeleteLabel(Session& s) {
  LabelList& list = s.doc.labels;
  if (!s.editor.deletedFull) return;
  if (s.editor.selectedLabel) {
    commitScratch(s.editor);
    showUnselected(s, s.editor.selectedLabel);
  }
  Label* label = insertLabel(list);
  s.editor.cursor = label;
  label->assignKeepLink(s.editor.deletedLabel);
  s.editor.scratchLabel = *label;
  s.editor.selectedLabel = label;
  showSelected(s, label);
  s.editor.deletedFull = false;
  s.state.graphSaved = false;
}

void moveLabel(Session& s) { moveLabel(s, s.state.lastKey); }

void moveLabel(Session& s, uint8_t firstScan) {
  Label* label = s.editor.selectedLabel;
  if (!label) return;
  uint8_t scan = firstScan;
  const bool twoColour = !s.state.colourDisplay;
  const MoveRoom room = labelRoom(s);
  drawLabelText(s, label, 0);
  bool more = false;
  bool moved = false;
  do {
    if (twoColour || (more && moved)) drawSelectionBox(s, label, 15);
    if (more) moved = true;
    applyMoveKey(s.editor.scratchLabel, scan, room);
    commitScratch(s.editor);
    if (more || twoColour) drawSelectionBox(s, label, 15);
    if (s.io.keyPressed()) {
      // One waiting key per step: a held key moves the label one step per
      // repeat. Any other key ends the move and is left for the command
      // loop, as if typed after it.
      const MoveKey key = readMoveKey(s.io);
      more = movesLabel(key);
      if (more)
        scan = key.code;
      else
        unreadMoveKey(s.io, key);
    } else {
      for (int step = 0; step < 30 && !s.io.keyPressed(); ++step) s.io.delay(5);
      more = false;
      if (s.io.keyPressed()) {
        // A movement key arriving now first gives one more step with the
        // key before it and is read at the next turn; another key ends the
        // move.
        const MoveKey key = readMoveKey(s.io);
        more = movesLabel(key);
        unreadMoveKey(s.io, key);
      }
    }
  } while (more);
  if (!twoColour && moved) drawSelectionBox(s, label, 15);
  if (twoColour) {
    drawLabelText(s, label, 15);
  } else {
    showSelected(s, label);
  }
  // The label's old place was painted out: what lay under it comes back.
  redrawPicture(s);
  s.state.graphSaved = false;
}

void stepLabel(const Session& s, Label& label, int dx, int dy) {
  const MoveRoom room = labelRoom(s);
  forEachUnitStep(dx, dy, [&](ArrowStep step) {
    applyMoveKey(label, step.dx > 0 ? kRight : step.dx < 0 ? kLeft : step.dy > 0 ? kDown : kUp, room);
  });
}

void rotateLabel(Session& s, Label& label) {
  label.direction = label.direction == 0 ? 1 : 0;
  s.gfx.setTextStyle(label.textFont, label.direction, label.charSize);
  label.background = 1;
  s.state.graphSaved = false;
}

}  // namespace tl
