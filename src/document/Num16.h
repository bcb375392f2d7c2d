// 16-bit arithmetic helpers. The program's integers are 16-bit signed unless a
// rule says otherwise: results keep their low 16 bits. Reals are turned into
// integers with roundHalfAway (to nearest, halves away from zero).
#pragma once
#include <cmath>
#include <cstdint>

namespace tl {

// Low 16 bits of v as a signed number.
constexpr int16_t wrap16(long long v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Low 16 bits of v as an unsigned number.
constexpr uint16_t wrapU16(long long v) { return static_cast<uint16_t>(v); }

// Round to nearest, halves away from zero, as a wide integer. NaN gives 0;
// values beyond the range of long long saturate.
inline long long roundHalfAway(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return 9200000000000000000LL;
  if (v <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// Round, then keep the low 16 bits (signed).
inline int16_t round16(double v) { return wrap16(roundHalfAway(v)); }

// Truncating 16-bit signed division; a zero divisor gives 0 instead of a trap.
constexpr int16_t div16(long long a, long long b) { return b == 0 ? 0 : wrap16(wrap16(a) / wrap16(b)); }

}  // namespace tl
