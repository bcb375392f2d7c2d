// Key scripts: text tokens for keys ("F1", "Enter", "\"text\"", "q",
// "chr N"), mouse events ("click X Y", "dblclick X Y", "drag X1 Y1 X2 Y2",
// "wheel N X Y") and timing directives ("gap MS", "wait MS", "shot FILE").
// Times are virtual milliseconds. Keys are DOS key bytes: one byte, or the
// byte 0 followed by a scan code for an extended key. A mouse event takes
// its place in the sequence like a key, with the same timing. Texts are read
// as UTF-8 where they are: a character up to U+00FF is its Latin-1 byte.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MouseEvent.h"

namespace tl {

struct ScriptKey {
  std::vector<uint8_t> bytes;  // 1 byte, or 0 and a scan code; none for a mouse event
  int gapMs = 200;             // arrival after the previous key was read
  int64_t waitMs = 0;          // extra delay before this key (waits add up)
  std::vector<std::string> shotsBefore;  // screenshots taken when this key is read
  std::optional<MouseEvent> mouse;       // a mouse event instead of a key
};

struct KeyScript {
  std::vector<ScriptKey> keys;
  std::vector<std::string> shotsAtEnd;  // "shot" directives after the last key
};

constexpr int kDefaultGapMs = 200;
// Largest value accepted for gap and wait (one virtual day).
constexpr int kMaxScriptMs = 86'400'000;
// Mouse positions are screen pixels from 0 to this; wheel notches at most
// this many either way (not 0).
constexpr int kMaxScriptPixel = 32767;
constexpr int kMaxScriptNotches = 100;

// Parses a script; on error returns nothing and sets error to a one-line
// reason naming the line of the bad token.
std::optional<KeyScript> parseKeyScript(std::string_view text, std::string& error);

// Trace name of a key: "F1", "Enter", "\"c\"", "chr 200", ... An extended key
// whose scan code has no name is "chr 0 chr N".
std::string keyName(const std::vector<uint8_t>& bytes);

// Scan codes of the extended keys by name (any letter case), and back.
std::optional<uint8_t> scanCodeForName(std::string_view name);
std::optional<std::string_view> nameForScanCode(uint8_t scan);

}  // namespace tl
