// lineTo against line over the same segments: lineTo has its own path for
// copy mode, which must give line's pixels (screen pixels, y down) for thin
// and thick strokes, inside, across and outside the viewport.
#include <gtest/gtest.h>

#include <array>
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

// Copy mode paints a line by its own stepping; exclusive-or mode collects
// the pixels through the general line tracer. On a black screen one segment
// in either mode must cover the same pixels: straight, diagonal, short and
// long segments, thin and thick, inside and across the viewport.
TEST(GraphLineTo, CopyModeCoversTheTracedPixels) {
  std::vector<std::array<int, 4>> segments = {
      {5, 20, 60, 20}, {60, 21, 5, 21},  {30, 3, 30, 58},  {31, 58, 31, 3}, {4, 4, 50, 50},  {50, 4, 4, 50},
      {10, 10, 12, 10}, {10, 10, 10, 12}, {10, 10, 11, 12}, {40, 40, 40, 40}, {2, 30, 93, 33}, {90, 2, 87, 61},
  };
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<int> near(-10, 105), offset(-9, 9);
  for (int i = 0; i < 150; ++i) {
    const int x = near(rng), y = near(rng);
    segments.push_back({x, y, i % 2 ? x + offset(rng) : near(rng), i % 2 ? y + offset(rng) : near(rng)});
  }
  const Setting settings[] = {
      {1, WriteMode::Copy, 0, 0, 95, 63, true},
      {3, WriteMode::Copy, 0, 0, 95, 63, true},
      {1, WriteMode::Copy, 10, 7, 80, 50, true},
      {3, WriteMode::Copy, 10, 7, 80, 50, true},
  };
  for (const Setting& set : settings) {
    for (const auto& seg : segments) {
      std::vector<uint8_t> painted, traced;
      for (WriteMode mode : {WriteMode::Copy, WriteMode::Xor}) {
        Screen s;
        s.g.setViewPort(set.left, set.top, set.right, set.bottom, set.clip);
        s.g.setLineStyle(0, 0, set.thickness);
        s.g.setWriteMode(mode);
        s.g.setColor(9);
        s.g.moveTo(seg[0], seg[1]);
        s.g.lineTo(seg[2], seg[3]);
        (mode == WriteMode::Copy ? painted : traced) = s.fb.pixels;
      }
      EXPECT_EQ(painted, traced) << "thickness " << set.thickness << " viewport " << set.left << " segment " << seg[0]
                                 << "," << seg[1] << " " << seg[2] << "," << seg[3];
    }
  }
}

}  // namespace
}  // namespace tl
