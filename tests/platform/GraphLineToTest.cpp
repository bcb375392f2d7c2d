// lineTo against line over the same segments: lineTo has its own path for
// copy mode, which must give line's pixels (screen pixels, y down) for thin
// and thick strokes, inside, across and outside the viewport.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/Graph.h"

namespace tl {
namespace {

struct Screen {
  Screen() : fb(makeFb()), g(fb, Adapter::Vga) {}
  static Framebuffer makeFb() {
    Framebuffer f;
    f.resize(96, 64);
    return f;
  }
  Framebuffer fb;
  Graph g;
};

enum class Path { LineTo, Line };

struct Setting {
  int thickness;
  WriteMode mode;
  int left, top, right, bottom;
  bool clip;
};

std::vector<uint8_t> drawSegments(const Setting& set, const std::vector<int>& points, Path path) {
  Screen s;
  s.g.setViewPort(set.left, set.top, set.right, set.bottom, set.clip);
  s.g.setLineStyle(0, 0, set.thickness);
  s.g.setWriteMode(set.mode);
  int colour = 1;
  s.g.moveTo(points[0], points[1]);
  for (size_t i = 2; i + 1 < points.size(); i += 2) {
    s.g.setColor(colour);
    colour = colour % 15 + 1;
    if (path == Path::LineTo) {
      s.g.lineTo(points[i], points[i + 1]);
    } else {
      s.g.line(s.g.getX(), s.g.getY(), points[i], points[i + 1]);
      s.g.moveTo(points[i], points[i + 1]);
    }
  }
  EXPECT_EQ(s.g.getX(), points[points.size() - 2]);
  EXPECT_EQ(s.g.getY(), points.back());
  return s.fb.pixels;
}

TEST(GraphLineTo, DrawsWhatLineDraws) {
  const Setting settings[] = {
      {1, WriteMode::Copy, 0, 0, 95, 63, true},    {3, WriteMode::Copy, 0, 0, 95, 63, true},
      {1, WriteMode::Copy, 10, 7, 80, 50, true},   {3, WriteMode::Copy, 10, 7, 80, 50, true},
      {0, WriteMode::Copy, 10, 7, 80, 50, false},  {2, WriteMode::Copy, -5, -3, 200, 30, true},
      {1, WriteMode::Copy, 50, 40, 20, 10, true},  {3, WriteMode::Xor, 10, 7, 80, 50, true},
      {1, WriteMode::Xor, 0, 0, 95, 63, true},
  };
  std::mt19937 rng(4472);
  std::uniform_int_distribution<int> near(-20, 110), far(-40000, 40000);
  for (const Setting& set : settings) {
    for (int round = 0; round < 20; ++round) {
      std::vector<int> points;
      for (int i = 0; i < 24; ++i) points.push_back(round % 5 == 4 ? far(rng) : near(rng));
      EXPECT_EQ(drawSegments(set, points, Path::LineTo), drawSegments(set, points, Path::Line))
          << "thickness " << set.thickness << " viewport " << set.left << "," << set.top << " round " << round;
    }
  }
}

}  // namespace
}  // namespace tl
