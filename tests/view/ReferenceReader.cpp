// The reference reading's own number rules and backward operand reading.
#include "ReferenceReader.h"

namespace tl::reference {

namespace {

// Sign and digits of t, or false when t is not an optional sign and at least
// one decimal digit.
bool splitNumber(std::string_view t, bool& negative, std::string_view& digits) {
  negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  digits = t;
  return true;
}

}  // namespace

std::optional<int16_t> postScriptNumber(std::string_view t) {
  bool negative = false;
  std::string_view digits;
  if (!splitNumber(t, negative, digits)) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > 100000) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

int16_t lipsNumber(std::string_view t) {
  bool negative = false;
  std::string_view digits;
  if (!splitNumber(t, negative, digits)) return 0;
  long long value = 0;
  for (char c : digits) value = (value * 10 + (c - '0')) % 65536;
  if (negative) value = (65536 - value) % 65536;
  return static_cast<int16_t>(value >= 32768 ? value - 65536 : value);
}

void skipCommentLine(GraphBuffer& g) {
  // The byte that ended the comment token was consumed; if it ended the line
  // there is nothing left of the comment to pass.
  const uint8_t ender = g.at(static_cast<long>(g.scanPos) - 1);
  if (ender == '\r' || ender == '\n') return;
  while (g.scanPos <= g.dataLength() && g.at(g.scanPos) != '\r' && g.at(g.scanPos) != '\n') ++g.scanPos;
}

void readOperandsBackwards(GraphBuffer& g, int count, std::string_view* operands) {
  GraphPos p = static_cast<GraphPos>(g.scanPos - 1);
  previousTokenView(g, p);  // the operator
  for (int i = 0; i < count; ++i) operands[i] = previousTokenView(g, p);
}

}  // namespace tl::reference
