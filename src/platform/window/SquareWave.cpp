// Square-wave samples for the window's tones.
#include "platform/window/SquareWave.h"

#include <cmath>

namespace tl {

std::vector<int16_t> SquareWave::samples(int hz, int ms) {
  if (ms <= 0 || sampleRate <= 0) return {};
  // The product is taken in long long so a long tone cannot overflow int; at 44100 and 250 ms this
  // gives 11025 samples.
  const auto count = static_cast<size_t>(static_cast<long long>(sampleRate) * ms / 1000);
  std::vector<int16_t> out(count, 0);
  // A silent tone keeps its full length and leaves the phase as it was, so the next audible tone
  // carries on from it.
  if (hz <= 0 || hz * 2 > sampleRate) return out;
  const double step = static_cast<double>(hz) / sampleRate;
  for (auto& s : out) {
    s = phase < 0.5 ? amplitude : static_cast<int16_t>(-amplitude);
    phase += step;
    if (phase >= 1.0) phase -= std::floor(phase);
  }
  return out;
}

}  // namespace tl
