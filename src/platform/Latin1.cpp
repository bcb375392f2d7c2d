// UTF-8 decoding and the Latin-1 conversions of text and file names.
#include "platform/Latin1.h"

namespace tl {

// Reads the lead byte to choose a length of 2 to 4 bytes and keep its payload bits, then shifts in
// six bits from each continuation byte.
std::optional<Utf8Char> decodeUtf8(std::string_view text, size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return Utf8Char{lead, 1};
  size_t length = 0;
  uint32_t code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    // least is the smallest code that needs this length; C0 80 decodes to 0, below 0x80, so that
    // overlong form is refused.
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before any continuation byte is read, so a sequence cut off at the end of text never
  // reads past it.
  if (text.size() - at < length) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<uint8_t>(text[at + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (b & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Utf8Char{code, length};
}

std::string utf8FromLatin1(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char ch : latin1) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      // Since b is 0x80 to 0xFF, b >> 6 is 2 or 3; 0xE9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::string shownFileName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const std::optional<Utf8Char> c = decodeUtf8(name, i);
    // Skipping one byte means each byte that cannot start a character shows as its own '?'.
    if (!c) {
      out.push_back('?');
      ++i;
      continue;
    }
    // Control characters would move the console's cursor.
    const bool showable = (c->code >= 0x20 && c->code < 0x7F) || (c->code >= 0xA0 && c->code <= 0xFF);
    // A showable code is at most 0xFF, so the cast yields its Latin-1 byte.
    out.push_back(showable ? static_cast<char>(c->code) : '?');
    i += c->length;
  }
  return out;
}

}  // namespace tl
