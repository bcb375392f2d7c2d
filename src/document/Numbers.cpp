// Numbers read as the runtime's Val reads them: leading blanks are skipped, a
// sign may follow, and the first character that does not belong to the
// number is the failure position.
#include "document/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tl {

namespace {

size_t skipBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// failPos is 1-based and 0 on success; an empty or sign-only string fails one past its end. Only
// leading blanks are skipped, so a trailing blank fails at its own position.
bool parseInt16Val(std::string_view s, int16_t& value, int& failPos) {
  value = 0;
  size_t i = skipBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size()) {
    failPos = static_cast<int>(s.size()) + 1;
    return false;
  }
  long v = 0;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i])) {
      failPos = static_cast<int>(i) + 1;
      return false;
    }
    v = v * 10 + (s[i] - '0');
    // A negative number may reach 32768 so that -32768 reads. "40000" fails at its fifth
    // character, where v first passes 32767.
    if (v > (negative ? 32768 : 32767)) {
      failPos = static_cast<int>(i) + 1;
      return false;
    }
  }
  value = static_cast<int16_t>(negative ? -v : v);
  failPos = 0;
  return true;
}

bool parseRealVal(std::string_view s, double& value, int& failPos) {
  value = 0;
  const size_t start = skipBlanks(s);
  size_t i = start;
  auto failAt = [&](size_t pos) {
    failPos = static_cast<int>(pos) + 1;
    return false;
  };
  // The whole syntax is checked first, so strtod only converts text already known to be one
  // complete number.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  // Digits count on both sides of the point, so ".5" and "5." read, while "." alone fails one past
  // the point.
  if (digits == 0) return failAt(i);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return failAt(i);
  }
  if (i < s.size()) return failAt(i);
  const std::string number(s.substr(start));
  const double v = std::strtod(number.c_str(), nullptr);
  // An overflow such as "1e999" gives infinity and fails one past the end. value stays 0 on every
  // failure.
  if (!std::isfinite(v)) return failAt(s.size());
  value = v;
  failPos = 0;
  return true;
}

}  // namespace tl
