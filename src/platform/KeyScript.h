// Key scripts: text tokens for keys ("F1", "Enter", "\"text\"", "q",
// "chr N") and timing directives ("gap MS", "wait MS", "shot FILE").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct ScriptKey {
  std::vector<uint8_t> bytes;  // 1 byte, or 0 and a scan code
  int gapMs = 200;             // arrival after the previous key was read
  int waitMs = 0;              // extra delay before this key
  std::vector<std::string> shotsBefore;  // screenshots taken when this key is read
};

struct KeyScript {
  std::vector<ScriptKey> keys;
  std::vector<std::string> shotsAtEnd;  // "shot" directives after the last key
};

// Parses a script; on error returns nothing and sets error to a one-line reason.
std::optional<KeyScript> parseKeyScript(std::string_view text, std::string& error);

// Trace name of a key: "F1", "Enter", "\"c\"", "chr 200", ...
std::string keyName(const std::vector<uint8_t>& bytes);

// Scan codes of the extended keys by name, and back.
std::optional<uint8_t> scanCodeForName(std::string_view name);
std::optional<std::string_view> nameForScanCode(uint8_t scan);

}  // namespace tl
