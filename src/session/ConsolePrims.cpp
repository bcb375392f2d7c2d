// Console prompts and line input. Positions are console cells (column,
// line), 1-based, relative to the current text window; line 1 is the top
// line of the three-line console window.
#include "session/ConsolePrims.h"

#include <algorithm>
#include <string_view>

#include "document/Numbers.h"
#include "platform/Console.h"
#include "platform/Io.h"
#include "session/Session.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {

constexpr int kFieldWidthAfterPrompt = 50;
constexpr int kLastFieldScreenColumn = 79;
constexpr int kShortToneHz = 2000;
constexpr int kShortToneMs = 25;

// One run of lineInput: the narrowed one-line window, the field's start
// column and the column the cursor glyph is on.
//
// Characters past the field window's right edge are kept in the result but
// not drawn: writing into the window's last cell would wrap and scroll the
// one-line window, losing the prompt. The glyph is drawn up to that cell.
class LineField {
 public:
  LineField(Session& s, int width) : s_(s), width_(width) {}

  void begin(int startColumn) {
    start_ = startColumn;
    column_ = startColumn;
  }
  int start() const { return start_; }
  int column() const { return column_; }
  bool atStart() const { return column_ == start_; }

  // Toggles the underscore at the current column (draws or removes it).
  void toggleGlyph() {
    if (column_ > width_) return;
    if (s_.con.whereX() != column_ || s_.con.whereY() != 1) s_.con.gotoXY(column_, 1);
    xorGlyph(s_, kUnderscoreGlyph);
  }
  void moveTo(int column) {
    column_ = column;
    if (column_ <= width_) s_.con.gotoXY(column_, 1);
  }
  void clearRest() {
    if (column_ <= width_) s_.con.clrEol();
  }
  // Writes ch at the current column (replacing the glyph there) and advances.
  void put(uint8_t ch) {
    if (column_ < width_) s_.con.write(std::string_view(reinterpret_cast<const char*>(&ch), 1));
    ++column_;
  }
  // Writes as much of text as fits from the current column; the column stays.
  void show(const std::string& text) {
    const int room = std::max(0, width_ - column_);
    if (room == 0 || text.empty()) return;
    s_.con.write(std::string_view(text).substr(0, static_cast<size_t>(room)));
  }

 private:
  Session& s_;
  int width_;
  int start_ = 1;
  int column_ = 1;
};

}  // namespace

void xorGlyph(Session& s, uint8_t ch) { s.con.xorGlyph(ch); }

void beep(Session& s) { s.io.beep(); }

std::string lineInput(Session& s, const std::string& prompt, const std::string& defaultValue, size_t maxLen) {
  Console& con = s.con;
  std::string result = defaultValue;
  const int savedX = con.whereX();
  const int savedY = con.whereY();
  const int savedAttr = con.textAttr();
  const TextWindow savedWindow = con.textWindow();

  const int absLine = savedWindow.top + savedY - 1;
  const int right = std::min(savedWindow.left + static_cast<int>(prompt.size()) + kFieldWidthAfterPrompt,
                             kLastFieldScreenColumn);
  con.window(savedWindow.left, absLine, std::max(right, savedWindow.left), absLine);
  LineField field(s, std::max(right, savedWindow.left) - savedWindow.left + 1);

  con.write(prompt);
  field.begin(con.whereX());
  con.clrEol();
  if (!defaultValue.empty()) field.show(defaultValue);
  field.moveTo(field.start());
  field.toggleGlyph();

  for (bool done = false; !done;) {
    const uint8_t key = s.io.readKey();
    if (key == kBackspace) {
      if (!result.empty() && !field.atStart()) {
        result.pop_back();
        field.toggleGlyph();
        field.moveTo(field.column() - 1);
        field.clearRest();
        field.toggleGlyph();
      } else {
        s.io.tone(kShortToneHz, kShortToneMs);
      }
    } else if (key == kEscape) {
      result.assign(1, static_cast<char>(kEscape));
      field.moveTo(field.start());
      field.clearRest();
      field.toggleGlyph();
      done = true;
    } else if (key == 0) {
      const uint8_t scan = s.io.keyPressed() ? s.io.readKey() : 0;
      if (scan == kEnd) {
        field.toggleGlyph();
        field.moveTo(field.start() + static_cast<int>(result.size()));
        field.toggleGlyph();
      }
    } else if (key == kEnter) {
      if (field.atStart()) result = defaultValue;
      done = true;
    } else if (key < kSpace) {
      // Other control bytes would move the cursor or scroll the one-line
      // window, and have no place in a file name.
      continue;
    } else if (!field.atStart()) {
      if (result.size() >= maxLen) {
        s.io.tone(kShortToneHz, kShortToneMs);
        continue;
      }
      field.put(key);
      field.toggleGlyph();
      result.push_back(static_cast<char>(key));
    } else if (key == kSpace) {
      result.clear();
      field.clearRest();
      done = true;
    } else {
      field.clearRest();
      result.assign(1, static_cast<char>(key));
      field.put(key);
      field.toggleGlyph();
    }
  }

  con.textColor(savedAttr);
  con.clrEol();
  con.window(savedWindow.left, savedWindow.top, savedWindow.right, savedWindow.bottom);
  con.gotoXY(savedX, savedY);
  return result;
}

void showCursorAt(Session& s, int column) {
  s.con.gotoXY(column, 1);
  xorGlyph(s, s.state.entryCursorGlyph);
}

void showTextAndCursor(Session& s, const std::string& text, int column) {
  s.con.clrScr();
  s.con.write(text);
  showCursorAt(s, column);
}

void writeTail(Session& s, const std::string& text, int position) {
  const int from = std::max(position, 1);
  s.con.gotoXY(from, 1);
  for (size_t i = static_cast<size_t>(from) - 1; i < text.size(); ++i) s.con.write(std::string_view(&text[i], 1));
}

std::string readEchoLine(Session& s, size_t maxLen) {
  if (!s.state.graphicsStarted) return s.con.readLine(maxLen);
  s.con.textColor(15);
  std::string line = s.con.readLine(maxLen);
  s.con.textColor(0);
  return line;
}

bool readIntegerLine(Session& s, int16_t& value) {
  const std::string line = readEchoLine(s);
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t end = line.find_first_of(" \t", first);
  const std::string_view number = std::string_view(line).substr(first, end == std::string::npos ? end : end - first);
  int16_t parsed = 0;
  int failPos = 0;
  if (!parseInt16Val(number, parsed, failPos)) return false;
  value = parsed;
  return true;
}

}  // namespace tl
