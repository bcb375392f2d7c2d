// The copyblock menu (F7), its resize dialog with the size entry, and the
// autosize. The copyblock is in mils of the graph frame (y up); key steps are
// the mils of one screen pixel at the current zoom; the frame and the corner
// mark are drawn by exclusive-or while the menu runs.
#include "page/CopyblockMenu.h"

#include <string>
#include <string_view>

#include "graphin/Scanner.h"
#include "labels/LabelDraw.h"
#include "labels/LabelList.h"
#include "page/Copyblock.h"
#include "platform/Io.h"
#include "shell/Num16.h"
#include "shell/Session.h"
#include "view/Extras.h"
#include "view/GraphDisplay.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {

// The menu's private key value that asks for its text to be written again.
constexpr uint8_t kShowMenu = 200;


constexpr const char* kMenuHidden = "copyblock: F7 on/off  ESC quit";
constexpr const char* kMenuShown = "copyblock: F1 resize  F5 repaint  F7 on/off  ESC quit";
constexpr const char* kResizeLegend = "resize copyblock...  F1 move copyblock   F3 autosize   <ESC> quit";
constexpr const char* kMoveLegend = "move copyblock...... F1 size copyblock   <ESC> quit";
constexpr const char* kBadNumber = "bad number - try again";
constexpr const char* kAutosizing = "auto-sizing copyblock...";

// The entry sits behind the prompt on an 80-column line.
constexpr size_t kMaxEntry = 20;

constexpr double kMinInches = 0.5, kMaxWidthInches = 11.0, kMaxHeightInches = 8.5;

bool isMoveKey(uint8_t code) {
  switch (code) {
    case kHome: case kUp: case kPgUp: case kLeft: case kRight:
    case kDown: case kPgDn: case kCtrlLeft: case kCtrlRight:
      return true;
    default:
      return false;
  }
}

double inches(int16_t mils) { return mils / 1000.0; }

// Mils of one screen pixel at the zoom (0 when the mapping is not set).
int16_t milsPerPixel(int16_t zoom, double pixelsPerMil) {
  const double pixels = zoom * pixelsPerMil;
  return pixels == 0 ? 0 : round16(1.0 / pixels);
}

void drawFrameAndMark(Session& s) {
  drawCopyblockFrame(s);
  if (s.copyblock.resizeMode) drawCornerMark(s);
}

void writeMenu(Session& s) {
  const Copyblock& cb = s.copyblock;
  s.con.clrScr();
  if (cb.copyblockHidden) {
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

void switchFrame(Session& s) {
  Copyblock& cb = s.copyblock;
  const bool wasHidden = cb.copyblockHidden;
  cb.copyblockFresh = !wasHidden;
  cb.copyblockHidden = false;
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCopyblockFrame(s);
  cb.copyblockHidden = !wasHidden;
  s.state.lastKey = cb.copyblockHidden ? kEnter : kShowMenu;
}

// The size typed in inches, the first character already in lastKey. True
// when the copyblock took the new size.
bool sizeEntry(Session& s) {
  std::string entry(1, static_cast<char>(s.state.lastKey));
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
  if (entry.empty()) {
    s.state.lastKey = kEscape;
    return false;
  }

  Copyblock& cb = s.copyblock;
  double widthIn = 0, heightIn = 0;
  if (!parseSizeEntry(entry, inches(cb.height), widthIn, heightIn)) {
    s.io.tone(300, 50);
    s.con.gotoXY(1, s.con.whereY() > 1 ? s.con.whereY() - 1 : 1);
    s.con.clrEol();
    s.con.writeLine(kBadNumber);
    s.io.delay(1000);
    return false;
  }
  drawFrameAndMark(s);
  cb.width = round16(widthIn * 1000);
  cb.height = round16(heightIn * 1000);
  cb.right = wrap16(cb.left + cb.width);
  cb.top = wrap16(cb.bottom + cb.height);
  s.gfx.setColor(s.highlightColour());
  drawFrameAndMark(s);
  return true;
}

void toggleResizeMode(Session& s) {
  Copyblock& cb = s.copyblock;
  s.con.clrScr();
  if (cb.resizeMode) {
    s.con.write(kMoveLegend);
    cb.resizeMode = false;
  } else {
    s.con.write(kResizeLegend);
    cb.resizeMode = true;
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

// The extent of everything drawn, in mils. Starts empty: no point seen.
struct Extent {
  int16_t minX = 32000, minY = 32000, maxX = -32000, maxY = -32000;
  bool pointSeen = false;

  void extend(long long x, long long y) {
    const int16_t px = wrap16(x), py = wrap16(y);
    if (px < minX) minX = px;
    if (px > maxX) maxX = px;
    if (py < minY) minY = py;
    if (py > maxY) maxY = py;
    pointSeen = true;
  }
};

// The reusable strings of one autosize pass (no allocation per token).
// Tokens are views of the graph's bytes, which measuring does not change.
struct ExtentScratch {
  std::string text;
  std::string_view xTok, yTok;
};

// Skips the rest of a comment's line. With LF-only or CR-only line ends the
// byte that ended the comment token may already be the line end: then
// nothing more is skipped, or the next line's points would be lost.
void skipCommentLine(GraphBuffer& g) {
  const uint8_t ended = g.at(static_cast<long>(g.scanPos) - 1);
  if (ended == '\r' || ended == '\n') return;
  while (g.scanPos <= g.dataLength && g.at(g.scanPos) != '\r' && g.at(g.scanPos) != '\n') ++g.scanPos;
}

// The operands x and y in front of the operator just read.
void readOperands(GraphBuffer& g, ExtentScratch& w) {
  uint16_t p = static_cast<uint16_t>(g.scanPos - 1);
  previousTokenView(g, p);
  w.yTok = previousTokenView(g, p);
  w.xTok = previousTokenView(g, p);
}

void graphExtentStep(Session& s, Extent& box, ExtentScratch& w, int16_t& curX, int16_t& curY) {
  GraphBuffer& g = s.graph;
  const std::string_view tok = nextTokenView(g);
  // The end of the data ends the step: acting on the previous token again
  // could only repeat a point already counted.
  if (g.endOfData || tok.empty()) return;
  const double ppmX = s.map.pixelsPerMilX, ppmY = s.map.pixelsPerMilY;

  if (tok[0] == '%') {
    skipCommentLine(g);
  } else if (tok[0] == '(') {
    uint16_t p = g.tokenStart;
    readParenString(g, p, w.text);
    refreshTextSize(s, 13);
    if (ppmX != 0 && ppmY != 0) {
      const int16_t width = round16(s.gfx.textWidth(w.text) / ppmX);
      const int16_t height = round16(s.gfx.textHeight(w.text) / ppmY);
      box.extend(curX - 50, curY);
      box.extend(curX + width, curY + 50 + height + div16(height, 2));
    }
    g.scanPos = p;
  } else if (tok == "m" || tok == "moveto") {
    readOperands(g, w);
    int16_t x = 0, y = 0;
    int fail = 0;
    if (!parseInt16(w.yTok, y, fail) || !parseInt16(w.xTok, x, fail)) return;
    curX = x;
    curY = y;
    box.extend(x, y);
  } else if (tok == "l" || tok == "lineto") {
    readOperands(g, w);
    int16_t x = 0, y = 0;
    int fail = 0;
    if (!parseInt16(w.yTok, y, fail)) y = 0;
    if (!parseInt16(w.xTok, x, fail)) x = 0;
    curX = x;
    curY = y;
    box.extend(x, y);
  } else if (tok == "showpage") {
    g.endOfData = true;
  }
}

void measureGraph(Session& s, Extent& box) {
  GraphBuffer& g = s.graph;
  // Only PostScript bodies are measured; LIPS graphs count by their labels.
  if (s.state.inputName.empty() || g.bufferSize == 0 || g.kind != GraphKind::PostScript) return;
  g.scanPos = g.bodyStart;
  g.endOfData = false;
  if (g.dataLength == 0) return;
  ExtentScratch w;
  int16_t curX = 0, curY = 0;
  do {
    graphExtentStep(s, box, w, curX, curY);
    if (g.scanPos > g.graphEnd) g.endOfData = true;
  } while (!g.endOfData);
}

void measureLabels(Session& s, Extent& box) {
  const double ppmX = s.map.pixelsPerMilX, ppmY = s.map.pixelsPerMilY;
  if (ppmX == 0 || ppmY == 0) return;
  for (const Label* l = s.labels.head; l; l = l->next) {
    setLabelTextStyle(s, *l);
    const int textW = s.gfx.textWidth(l->text);
    const int textH = s.gfx.textHeight(l->text);
    // 6360, not 6370: labels count 10 mils lower than the screen mapping puts them.
    const int16_t xm = wrap16(round16(l->x / ppmX) - 1000);
    const int16_t ym = wrap16(6360 - round16(l->y / ppmY));
    const int16_t w = round16(textW / ppmX);
    const int16_t h = round16(textH / ppmY);
    if (l->direction == 0) {
      box.extend(xm - 50, ym);
      box.extend(xm + w, ym + 50 + h + div16(h, 2));
    } else {
      box.extend(xm, ym);
      box.extend(xm + h + 25, ym + 50 + w + div16(h, 2));
    }
  }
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
  if (!parseReal(first, x, fail)) return false;
  if (heightGiven && !parseReal(second, y, fail)) return false;
  if (x > kMaxWidthInches || x < kMinInches || y > kMaxHeightInches || y < kMinInches) return false;
  widthIn = x;
  heightIn = y;
  return true;
}

void moveCopyblock(Session& s) {
  Copyblock& cb = s.copyblock;
  const int16_t stepX = milsPerPixel(s.map.zoom, s.map.pixelsPerMilX);
  const int16_t stepY = milsPerPixel(s.map.zoom, s.map.pixelsPerMilY);
  MoveKey key{true, s.state.lastKey};
  for (;;) {
    drawFrameAndMark(s);
    if (key.extended) {
      switch (key.code) {
        case kRight: cb.left = wrap16(cb.left + stepX); break;
        case kLeft: cb.left = wrap16(cb.left - stepX); break;
        case kUp: cb.bottom = wrap16(cb.bottom + stepY); break;
        case kDown: cb.bottom = wrap16(cb.bottom - stepY); break;
        case kCtrlRight: cb.left = wrap16(cb.left + 10 * stepX); break;
        case kCtrlLeft: cb.left = wrap16(cb.left - 10 * stepX); break;
        case kPgUp: cb.bottom = wrap16(cb.bottom + 10 * stepY); break;
        case kPgDn: cb.bottom = wrap16(cb.bottom - 10 * stepY); break;
        default: break;
      }
    }
    if (cb.resizeMode) {
      // The lower-left corner moves; the upper-right corner stays.
      cb.width = wrap16(cb.right - cb.left);
      cb.height = wrap16(cb.top - cb.bottom);
    } else {
      cb.right = wrap16(cb.left + cb.width);
      cb.top = wrap16(cb.bottom + cb.height);
    }
    drawFrameAndMark(s);
    if (!nextMoveKey(s.io, key)) break;
    s.state.lastKey = key.code;
  }
  cb.copyblockFresh = false;
}

void resizeDialog(Session& s) {
  Copyblock& cb = s.copyblock;
  bool done = cb.copyblockFresh;
  s.con.clrScr();
  s.con.write(kResizeLegend);
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCornerMark(s);
  do {
    if (cb.resizeMode) {
      s.con.gotoXY(1, 2);
      s.con.write("key X,Y dimensions of copyblock (now: " + formatReal(inches(cb.width), 4, 2) +
                  formatReal(inches(cb.height), 5, 2) + " inches): ");
    }
    if (s.state.lastKey != kEscape) s.state.lastKey = s.io.readKey();
    const uint8_t k = s.state.lastKey;
    if ((k >= '0' && k <= '9') || k == '.') {
      if (sizeEntry(s)) done = true;
    } else if (k == kEscape) {
      done = true;
    } else if (k == 0) {
      const uint8_t code = s.io.readKey();
      s.state.lastKey = code;
      if (code == kF1) {
        toggleResizeMode(s);
      } else if (code == kF3 && cb.resizeMode) {
        autosizeInDialog(s);
      } else if (isMoveKey(code)) {
        moveCopyblock(s);
      }
    }
  } while (!done);
  cb.copyblockFresh = false;
  s.state.graphSaved = false;
  if (cb.resizeMode) drawCornerMark(s);
  cb.resizeMode = false;
  s.state.lastKey = kShowMenu;
}

void copyblockMenu(Session& s) {
  Copyblock& cb = s.copyblock;
  s.con.clrScr();
  s.state.lastKey = kShowMenu;
  if (!cb.copyblockHidden) {
    // The plain frame is painted out and drawn again by exclusive-or.
    s.gfx.setWriteMode(WriteMode::Copy);
    s.gfx.setColor(0);
    drawCopyblockFrame(s);
  }
  s.gfx.setColor(s.highlightColour());
  s.gfx.setWriteMode(WriteMode::Xor);
  drawCopyblockFrame(s);
  cb.resizeMode = false;

  while (s.state.lastKey != kEscape && s.state.lastKey != kEnter) {
    if (s.state.lastKey == kShowMenu) writeMenu(s);
    s.state.lastKey = s.io.readKey();
    if (s.state.lastKey != 0) continue;
    const uint8_t code = s.io.readKey();
    s.state.lastKey = code;
    if (code == kF1) {
      if (cb.copyblockHidden) continue;
      cb.resizeMode = true;
      resizeDialog(s);
      s.state.lastKey = kShowMenu;
      cb.resizeMode = false;
    } else if (code == kF5) {
      if (cb.copyblockHidden) continue;
      repaintInMenu(s);
      s.state.lastKey = kShowMenu;
    } else if (code == kF7) {
      switchFrame(s);
    } else if (isMoveKey(code)) {
      moveCopyblock(s);
    }
  }

  s.state.lastKey = 0;
  s.gfx.setWriteMode(WriteMode::Copy);
  drawCopyblockFrame(s);
}

void autosizeCopyblock(Session& s) {
  Extent box;
  // Texts are measured at zoom 1, as the zoom-1 factors convert them, so the
  // result does not depend on the zoom of the moment.
  const int16_t zoom = s.map.zoom;
  const int16_t pointSize = s.labels.scratchLabel.pointSize;
  s.map.zoom = 1;
  measureGraph(s, box);
  measureLabels(s, box);
  s.map.zoom = zoom;

  const int16_t w = wrap16(box.maxX - box.minX);
  const int16_t h = wrap16(box.maxY - box.minY);
  // Nothing drawn, or everything on one line: the copyblock stays.
  if (box.pointSeen && w != 0 && h != 0) {
    Copyblock& cb = s.copyblock;
    cb.left = box.minX;
    cb.bottom = box.minY;
    cb.right = box.maxX;
    cb.top = box.maxY;
    cb.width = w;
    cb.height = h;
  }
  if (Label* sel = s.labels.selectedLabel) {
    reloadScratch(s.labels);
    setLabelTextStyle(s, *sel);
  } else {
    // Text sizes back to the zoom of the moment.
    applyTextSize(s, pointSize);
  }
}

}  // namespace tl
