// The text console drawn on the graphics screen with the PC console font, and
// the runtime's number formatting. Cells are 8 pixels across
// and lineHeight down; cell (1, 1) has its top-left pixel at (0, 0); y grows
// downward. The console writes straight into the framebuffer, ignoring the
// graphics viewport, as the video BIOS does.
#include "platform/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/ConsoleFont.h"
#include "platform/Framebuffer.h"
#include "platform/Graph.h"
#include "platform/Io.h"
#include "platform/Latin1.h"
#include "platform/Trace.h"

namespace tl {

namespace {

constexpr int kCellWidth = 8;
constexpr uint8_t kBlack = 0;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kGlyphXorColour = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr int kTextColumns = 80;  // the text screen before the graphics start

// Written text keeps the black background readable: attribute 0 (the
// console's colour while clearing paints black) draws light grey.
uint8_t inkFor(int attr) { return attr == 0 ? kLightGrey : static_cast<uint8_t>(attr & 15); }

}  // namespace

Console::Console(Graph& g, Io& i, Trace& t) : gfx_(g), io_(i), trace_(t) {}

void Console::attachToGraphics(int lineHeight) {
  onGraphics_ = true;
  lineHeight_ = lineHeight > 0 ? lineHeight : 16;
  win_ = {1, 1, screenColumns(), screenRows()};
  col_ = line_ = 1;
}

int Console::screenColumns() const {
  if (!onGraphics_) return kTextColumns;
  return std::max(1, gfx_.framebuffer().width / kCellWidth);
}

// Every text row that begins on the screen counts, the last one possibly cut
// off (Hercules: 347 div 14 = 24, so 25 rows).
int Console::screenRows() const {
  if (!onGraphics_) return 25;
  return std::max(1, (gfx_.framebuffer().height - 1) / lineHeight_ + 1);
}

void Console::window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > screenColumns() || bottom > screenRows() || left > right || top > bottom)
    return;
  win_ = {left, top, right, bottom};
  col_ = line_ = 1;
}

void Console::gotoXY(int col, int line) {
  if (col < 1 || line < 1 || col > win_.right - win_.left + 1 || line > win_.bottom - win_.top + 1) return;
  col_ = col;
  line_ = line;
  trace_.gotoXY(col, line);
}

void Console::write(std::string_view s) {
  trace_.text(s);
  if (!onGraphics_) {
    // The terminal reads UTF-8.
    const std::string text = utf8FromLatin1(s);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
  }
  const int width = win_.right - win_.left + 1;
  const int height = win_.bottom - win_.top + 1;
  for (unsigned char ch : s) {
    if (ch == '\r') {
      col_ = 1;
      continue;
    }
    if (ch == '\n') {
      if (line_ < height)
        ++line_;
      else
        scrollUp();
      continue;
    }
    if (ch == kBackspace) {
      if (col_ > 1) --col_;
      continue;
    }
    if (ch == 7) continue;  // the bell makes no picture
    drawChar(ch);
    if (++col_ > width) {
      col_ = 1;
      if (line_ < height)
        ++line_;
      else
        scrollUp();
    }
  }
}

void Console::newline() {
  trace_.newline();
  if (!onGraphics_) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  col_ = 1;
  if (line_ < win_.bottom - win_.top + 1)
    ++line_;
  else
    scrollUp();
}

namespace {

void fillCells(Framebuffer& fb, int x1, int y1, int x2, int y2) {  // pixels, inclusive, clipped here
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, fb.width - 1);
  y2 = std::min(y2, fb.height - 1);
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = fb.pixels.data() + static_cast<size_t>(y) * fb.width;
    if (x1 <= x2) std::fill(row + x1, row + x2 + 1, kBlack);
  }
}

}  // namespace

void Console::clrScr() {
  trace_.clear();
  col_ = line_ = 1;
  if (!onGraphics_) return;
  fillCells(gfx_.framebuffer(), cellX(win_.left), cellY(win_.top), cellX(win_.right + 1) - 1,
            cellY(win_.bottom + 1) - 1);
}

void Console::clrEol() {
  trace_.clreol();
  if (!onGraphics_) return;
  const int absCol = win_.left + col_ - 1, absLine = win_.top + line_ - 1;
  fillCells(gfx_.framebuffer(), cellX(absCol), cellY(absLine), cellX(win_.right + 1) - 1, cellY(absLine + 1) - 1);
}

std::string Console::readLine(size_t maxLen) {
  std::string line;
  for (;;) {
    const uint8_t k = io_.readKey();
    if (k == 0) {
      io_.readKey();  // the scan code of an extended key; no editing keys here
      continue;
    }
    if (k == kEnter) break;
    if (k == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        write("\b \b");
      }
      continue;
    }
    if (k < 32 || k == 127) continue;
    if (line.size() >= maxLen) continue;
    line.push_back(static_cast<char>(k));
    write(std::string_view(&line.back(), 1));
  }
  newline();
  return line;
}

void Console::xorGlyph(uint8_t ch) {
  if (!onGraphics_) return;
  Framebuffer& fb = gfx_.framebuffer();
  const int x0 = cellX(win_.left + col_ - 1), y0 = cellY(win_.top + line_ - 1);
  const uint8_t* rows = consoleGlyph(lineHeight_, ch);
  const int h = std::min(consoleFontHeight(lineHeight_), lineHeight_);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < kCellWidth; ++c)
      if (rows[r] & (0x80 >> c) && fb.contains(x0 + c, y0 + r))
        fb.pixels[static_cast<size_t>(y0 + r) * fb.width + x0 + c] ^= kGlyphXorColour;
}

// One Latin-1 character at the cursor, ink on a black cell; the cursor is not moved.
void Console::drawChar(uint8_t ch) {
  if (!onGraphics_) return;
  Framebuffer& fb = gfx_.framebuffer();
  const int x0 = cellX(win_.left + col_ - 1), y0 = cellY(win_.top + line_ - 1);
  const uint8_t* rows = consoleTextGlyph(lineHeight_, ch);
  const int h = consoleFontHeight(lineHeight_);
  const uint8_t ink = inkFor(attr_);
  for (int r = 0; r < lineHeight_; ++r) {
    const uint8_t bits = r < h ? rows[r] : 0;
    for (int c = 0; c < kCellWidth; ++c)
      if (fb.contains(x0 + c, y0 + r))
        fb.pixels[static_cast<size_t>(y0 + r) * fb.width + x0 + c] = (bits & (0x80 >> c)) ? ink : kBlack;
  }
}

// Moves the window's pixels up by one text line and blanks its last line.
void Console::scrollUp() {
  if (!onGraphics_) return;
  Framebuffer& fb = gfx_.framebuffer();
  const int x1 = std::max(0, cellX(win_.left)), x2 = std::min(fb.width, cellX(win_.right + 1));
  const int top = cellY(win_.top), bottom = std::min(fb.height, cellY(win_.bottom + 1));
  if (x1 >= x2) return;
  for (int y = top; y + lineHeight_ < bottom; ++y) {
    const uint8_t* from = fb.pixels.data() + static_cast<size_t>(y + lineHeight_) * fb.width;
    uint8_t* to = fb.pixels.data() + static_cast<size_t>(y) * fb.width;
    std::memmove(to + x1, from + x1, static_cast<size_t>(x2 - x1));
  }
  fillCells(fb, x1, cellY(win_.bottom), x2 - 1, cellY(win_.bottom + 1) - 1);
}

// Fixed notation, rounded half away from zero; no negative zero.
std::string formatReal(double v, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 18);
  width = std::clamp(width, 0, 255);
  std::string digits;
  if (!std::isfinite(v)) {
    digits = std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
  } else {
    long double scaled = static_cast<long double>(v);
    for (int k = 0; k < decimals; ++k) scaled *= 10;
    if (std::fabs(static_cast<double>(scaled)) < 9.0e18) {
      const long double r = scaled < 0 ? std::ceil(scaled - 0.5L) : std::floor(scaled + 0.5L);
      const long long n = static_cast<long long>(r);
      const unsigned long long mag = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
      std::string body = std::to_string(mag);
      if (decimals > 0) {
        if (body.size() <= static_cast<size_t>(decimals)) body.insert(0, static_cast<size_t>(decimals) + 1 - body.size(), '0');
        body.insert(body.size() - static_cast<size_t>(decimals), ".");
      }
      digits = (n < 0 ? "-" : "") + body;
    } else {
      char buf[400];
      std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
      digits = buf;
    }
  }
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return digits;
}

}  // namespace tl
