// Tones as square-wave samples: length, frequency and joins between tones.
#include "platform/window/SquareWave.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// Number of changes from high to low or back.
int edges(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i] != s[i - 1]) ? 1 : 0;
  return n;
}

TEST(SquareWave, LengthFollowsTheTimeAndRate) {
  SquareWave w;
  w.sampleRate = 44100;
  EXPECT_EQ(w.samples(2500, 10).size(), 441u);
  EXPECT_EQ(w.samples(2000, 15).size(), 661u);
  w.sampleRate = 48000;
  EXPECT_EQ(w.samples(2000, 25).size(), 1200u);
  EXPECT_TRUE(w.samples(2000, 0).empty());
  EXPECT_TRUE(w.samples(2000, -5).empty());
}

TEST(SquareWave, FrequencyGivesTwoEdgesPerCycle) {
  SquareWave w;
  w.sampleRate = 48000;
  // 2000 Hz for 100 ms: 200 cycles, 400 edges (one may fall at the end).
  auto s = w.samples(2000, 100);
  EXPECT_NEAR(edges(s), 400, 1);
  for (int16_t v : s) EXPECT_TRUE(v == w.amplitude || v == -w.amplitude);
}

TEST(SquareWave, ToneBackToBackKeepsItsPhase) {
  SquareWave split, whole;
  split.sampleRate = whole.sampleRate = 8000;
  auto a = split.samples(440, 50);
  auto b = split.samples(440, 50);
  a.insert(a.end(), b.begin(), b.end());
  EXPECT_EQ(a, whole.samples(440, 100));
}

TEST(SquareWave, SilenceForNoOrUnplayableFrequency) {
  SquareWave w;
  w.sampleRate = 8000;
  for (int hz : {0, -100, 4001}) {
    auto s = w.samples(hz, 10);
    ASSERT_EQ(s.size(), 80u) << hz;
    EXPECT_EQ(edges(s), 0) << hz;
    EXPECT_EQ(s[0], 0) << hz;
  }
}

}  // namespace
}  // namespace tl
