// Decimal numbers read from text, one function per rule:
//  - parseInt16Val, parseRealVal: answers typed at the prompts and the
//    numbers of a document's own header and labels, read as the runtime's
//    Val reads them: blanks before, a sign, the digits; a value that does
//    not fit (or a bad character) is a failure at a 1-based position;
//  - int16InRange: a token of an optional sign and digits whose value fits
//    16 bits, or nothing;
//  - int16Wrapped: a token of an optional sign and digits, keeping the low
//    16 bits of its value; anything else reads as 0.
// The last two are inline: the readers of a graph body call them for every
// coordinate.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tl {

// On failure value is 0 and failPos the position of the first character that
// does not belong to the number (trailing blanks fail too); a text that ends
// before the number is complete fails at its length + 1.
bool parseInt16Val(std::string_view s, int16_t& value, int& failPos);
// The same rule for a real: digits with an optional point and exponent.
bool parseRealVal(std::string_view s, double& value, int& failPos);

// Four decimal digits, tested and added up together: a byte is a digit when
// its high nibble is 3 and adding 6 keeps it so. False when one is not.
inline bool fourDigits(const char* p, int16_t& value) {
  auto byte = [p](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(p[k])); };
  const uint32_t w = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
  if (((w & 0xF0F0F0F0u) | (((w + 0x06060606u) & 0xF0F0F0F0u) >> 4)) != 0x33333333u) return false;
  value = static_cast<int16_t>((byte(0) - '0') * 1000 + (byte(1) - '0') * 100 + (byte(2) - '0') * 10 + (byte(3) - '0'));
  return true;
}

inline std::optional<int16_t> int16InRange(std::string_view t) {
  const char* p = t.data();
  const char* const end = p + t.size();
  // Four digits, as most coordinates are, are read together.
  int16_t four = 0;
  if (t.size() == 4 && fourDigits(p, four)) return four;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end) return std::nullopt;
  int value = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    value = value * 10 + static_cast<int>(digit);
    if (value > 32768) return std::nullopt;
  }
  if (negative) return static_cast<int16_t>(-value);
  if (value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

inline int16_t int16Wrapped(std::string_view t) {
  int16_t four = 0;
  if (t.size() == 4 && fourDigits(t.data(), four)) return four;
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  if (i == t.size()) return 0;
  // Unsigned arithmetic wraps, and the low 16 bits of the 32-bit sum are
  // those of the whole value.
  uint32_t v = 0;
  for (; i < t.size(); ++i) {
    const uint32_t digit = static_cast<uint8_t>(t[i]) - uint32_t{'0'};
    if (digit > 9) return 0;
    v = v * 10 + digit;
  }
  const uint16_t low = static_cast<uint16_t>(negative ? 0u - v : v);
  return static_cast<int16_t>(low);
}

}  // namespace tl
