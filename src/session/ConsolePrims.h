// Console prompts and line input on the graphics screen: the exclusive-or
// cursor glyph, the error chirp, the one-line input field with a default, and
// the routines the label text entry shows its line with (line 1 of the
// console window, column = character position).
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tl {

struct Session;

constexpr uint8_t kBlockGlyph = 219;
constexpr uint8_t kUnderscoreGlyph = 95;

void xorGlyph(Session& s, uint8_t ch);
void beep(Session& s);
// The longest file name the name prompts and the command line take: the
// system's path limit. A longer name is refused with a message, never cut.
constexpr size_t kMaxPathName = PATH_MAX - 1;

// The typed text, the default (Enter first), "" (Space first) or "\x1b"
// (Escape). At most maxLen characters are kept; further keys chirp. A caller
// that refuses long replies asks for one more than it takes.
std::string lineInput(Session& s, const std::string& prompt, const std::string& defaultValue,
                      size_t maxLen = 80);
void showCursorAt(Session& s, int column);
void showTextAndCursor(Session& s, const std::string& text, int column);
void writeTail(Session& s, const std::string& text, int position);

// A line typed with echo in white (the console attribute 15 while typing,
// back to 0 afterwards), at most maxLen characters.
std::string readEchoLine(Session& s, size_t maxLen = 80);
// Reads a line with echo and takes the first integer from it; false when the
// line holds no integer (an empty line included).
bool readIntegerLine(Session& s, int16_t& value);

}  // namespace tl
