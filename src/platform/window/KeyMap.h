// The PC keyboard as the window sees it: SDL key presses and typed text
// turned into DOS key bytes. An extended key is 0 followed by its scan code;
// Enter, Escape, Backspace and Tab are single control bytes; printable
// characters come from the text input as Latin-1 bytes.
#pragma once
#include <SDL_keyboard.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The bytes a DOS keyboard gives for a key press with these modifiers; empty
// for keys whose character arrives through the text input (letters, digits,
// the space, the number pad with Num Lock on) and for keys a PC has not got.
std::vector<uint8_t> dosKeyBytes(SDL_Keycode key, uint16_t modifiers);

// Typed text (UTF-8) as Latin-1 bytes, one per character; characters outside
// Latin-1, control characters and malformed sequences are dropped.
std::vector<uint8_t> latin1FromUtf8(std::string_view text);
// How many well-formed characters of the typed text lie beyond Latin-1 (they
// are refused with the short error tone).
int charactersBeyondLatin1(std::string_view text);

// A file name for the window title: kept when it is valid UTF-8 (names typed
// at the prompts are made UTF-8 before use), otherwise read as Latin-1 (a
// name on the disk in an older encoding).
std::string utf8FromName(std::string_view name);

}  // namespace tl
