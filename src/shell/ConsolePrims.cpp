/*
 * Console primitives for a session: glyph drawing and line reading go to its console, beeps to its
 * io; the others return their default, false or nothing.
 */
#include "shell/ConsolePrims.h"
#include "shell/Session.h"
namespace tl {
void xorGlyph(Session& s, uint8_t ch) { s.con.xorGlyph(ch); }
void beep(Session& s) { s.io.beep(); }
// The default comes back unchanged, whatever the prompt.
std::string lineInput(Session&, const std::string&, const std::string& d) { return d; }
void showCursorAt(Session&, int) {}
void showTextAndCursor(Session&, const std::string&, int) {}
void writeTail(Session&, const std::string&, int) {}
std::string readEchoLine(Session& s, size_t maxLen) { return s.con.readLine(maxLen); }
// The integer passed in is left as it was.
bool readIntegerLine(Session&, int16_t&) { return false; }
}  // namespace tl
