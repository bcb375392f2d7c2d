// Latin-1 text and UTF-8: label text, console text and typed names are
// Latin-1 bytes (ISO 8859-1, one byte a character); key scripts, the window's
// text input and the file system's names are UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

struct Utf8Char {
  uint32_t code = 0;
  size_t length = 0;  // bytes, 1 to 4
};
// The well-formed UTF-8 character at text[at], or nothing (a stray or cut
// sequence, an overlong form, a surrogate, a code above U+10FFFF).
std::optional<Utf8Char> decodeUtf8(std::string_view text, size_t at);

// Latin-1 bytes as UTF-8.
std::string utf8FromLatin1(std::string_view latin1);

// A file name as the console shows it: each UTF-8 character up to U+00FF as
// its Latin-1 byte; other characters, control characters and bytes that are
// not UTF-8 as '?', one for each.
std::string shownFileName(std::string_view name);

// A file name typed at a prompt (Latin-1) as the file system's name (UTF-8).
inline std::string fileNameFromTyped(std::string_view typed) { return utf8FromLatin1(typed); }

}  // namespace tl
