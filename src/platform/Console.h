// The text console on the graphics screen: cells 8 pixels across and
// lineHeight down, drawn with the PC console font; text is Latin-1.
// Positions (column, line) are 1-based and relative to the text window.
// Before the graphics start, text goes to the process's standard output
// instead.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

class Graph;
class Io;
class Trace;

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;  // absolute screen cells, 1-based
};

class Console {
 public:
  Console(Graph& gfx, Io& io, Trace& trace);

  // From now on the console draws on the graphics screen in cells of
  // 8 x lineHeight (8, 14 or 16); the window becomes the whole screen.
  void attachToGraphics(int lineHeight);
  bool onGraphics() const { return onGraphics_; }
  int lineHeight() const { return lineHeight_; }
  int screenColumns() const;
  int screenRows() const;

  // Sets the text window in absolute 1-based cells; the cursor goes to 1, 1.
  void window(int left, int top, int right, int bottom);
  const TextWindow& textWindow() const { return win_; }

  void gotoXY(int col, int line);
  int whereX() const { return col_; }
  int whereY() const { return line_; }

  // Draws the text (Latin-1) at the cursor (the cursor moves behind it; at
  // the window's right edge it wraps; below the last line the window scrolls).
  void write(std::string_view s);
  // A line end: column 1 of the next line (scrolling at the bottom).
  void newline();
  void writeLine(std::string_view s) {
    write(s);
    newline();
  }
  // Clear the window (cursor to 1, 1) or the rest of the cursor's line, in black.
  void clrScr();
  void clrEol();

  // The text attribute: 15 while a line is typed with echo, 0 otherwise.
  void textColor(int c) { attr_ = c & 15; }
  int textAttr() const { return attr_; }

  // Reads a line with echo, ended by Enter; keeps at most maxLen characters.
  // Backspace removes the last character; extended keys are ignored.
  std::string readLine(size_t maxLen = 80);

  // Combines the glyph of the PC character ch (code page 437: 219 is the full
  // block) with the screen by exclusive-or at the cursor (colour 7); the
  // cursor does not move. Twice restores the screen.
  void xorGlyph(uint8_t ch);

  // Pixel position of a cell's top-left corner (absolute 1-based cell).
  int cellX(int absCol) const { return (absCol - 1) * 8; }
  int cellY(int absLine) const { return (absLine - 1) * lineHeight_; }

 private:
  void drawChar(uint8_t ch);
  void scrollUp();
  Graph& gfx_;
  Io& io_;
  Trace& trace_;
  bool onGraphics_ = false;
  int lineHeight_ = 16;
  TextWindow win_;
  int col_ = 1, line_ = 1;
  int attr_ = 7;
};

// A real with the given decimals right-aligned in a field of the given width
// (the field grows when the number needs more room).
std::string formatReal(double v, int width, int decimals);

}  // namespace tl
