// The byte classes of graph text, shared by every reader of a graph body:
// delimiters (blank, tab, line ends, form feed, comma, semicolon), token
// characters (the printable ASCII that is no delimiter and no quote) and the
// two quotes. A 256-entry table, inline: the readers test every byte.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace tl {

// The longest token or text a reader keeps (longer ones are cut).
constexpr size_t kMaxToken = 80;

namespace byteclass {
constexpr uint8_t kDelimiter = 1, kToken = 2, kQuote = 4;
constexpr std::array<uint8_t, 256> make() {
  std::array<uint8_t, 256> c{};
  for (int b = 0; b < 256; ++b) {
    if (b == 9 || b == 10 || b == 12 || b == 13 || b == 32 || b == 44 || b == 59) c[b] |= kDelimiter;
    if (b >= 33 && b <= 125 && b != 34 && b != 39 && b != 44 && b != 59) c[b] |= kToken;
    if (b == 34 || b == 39) c[b] |= kQuote;
  }
  return c;
}
inline constexpr std::array<uint8_t, 256> kClasses = make();
}  // namespace byteclass

inline bool isDelimiter(uint8_t b) { return byteclass::kClasses[b] & byteclass::kDelimiter; }
inline bool isTokenChar(uint8_t b) { return byteclass::kClasses[b] & byteclass::kToken; }
inline bool isQuoteChar(uint8_t b) { return byteclass::kClasses[b] & byteclass::kQuote; }
inline bool isDelimiterOrQuote(uint8_t b) { return byteclass::kClasses[b] & (byteclass::kDelimiter | byteclass::kQuote); }
inline bool isTokenOrQuote(uint8_t b) { return byteclass::kClasses[b] & (byteclass::kToken | byteclass::kQuote); }

}  // namespace tl
