// The PC speaker's tones as samples: a square wave of a given frequency for
// a given time, signed 16-bit mono at a given sample rate. The phase (in
// cycles, 0 to 1) carries from one tone to the next so that tones played
// back to back join without a click.
#pragma once
#include <cstdint>
#include <vector>

namespace tl {

struct SquareWave {
  int sampleRate = 44100;  // samples per second
  int16_t amplitude = 4000;
  double phase = 0.0;      // position in the current cycle, 0 <= phase < 1

  // ms milliseconds of hz hertz; silence for hz <= 0 or above half the rate.
  std::vector<int16_t> samples(int hz, int ms);
};

}  // namespace tl
