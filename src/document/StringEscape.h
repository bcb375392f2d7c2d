// The backslash escapes of a PostScript string as every reader of one takes
// them: up to three octal digits give one byte (as PostScript prints it, and
// as the writer writes a control byte of a text), an escape letter b, n, r
// or t is dropped, and any other byte stands for itself ("\(" gives "(").
#pragma once
#include <cstdint>

namespace tl {

// The escape whose first byte (the one behind the backslash) is at p, no
// byte read behind last: the byte it stands for, or -1 when it is dropped.
// p moves onto the escape's last byte. at(q) reads the byte at q.
template <class At>
inline int readStringEscape(const At& at, long& p, long last) {
  const uint8_t ch = at(p);
  if (ch >= '0' && ch <= '7') {
    int value = ch - '0';
    for (int digits = 1; digits < 3 && p + 1 <= last && at(p + 1) >= '0' && at(p + 1) <= '7'; ++digits)
      value = value * 8 + (at(++p) - '0');
    return value & 0xFF;
  }
  if (ch == 'b' || ch == 'n' || ch == 'r' || ch == 't') return -1;
  return ch;
}

}  // namespace tl
