// The graphics kernel: lines, rectangles, the viewport and the two fonts,
// drawn into the Framebuffer. All public coordinates are relative to the
// viewport's corner; screen pixels have y growing downward. Font units of the
// stroked font have v growing upward from the baseline.
#include "platform/Graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/ConsoleFont.h"
#include "platform/Framebuffer.h"
#include "platform/StrokeFont.h"

namespace tl {

namespace {

constexpr int kBitmapCell = 8;  // the bitmap font's cell, 8 x 8 pixels at size 1
// Stroked font sizes 1 to 10 scale the base by size / 4, so size 4 is the base.
constexpr int kStrokeNormalSize = 4;
constexpr int kMaxCharSize = 10;
// Text coordinates are kept well inside the range where line arithmetic is exact.
constexpr double kCoordLimit = 1.0e8;

using I128 = __int128;

long long ceilDiv(I128 num, I128 den) {  // den > 0
  I128 q = num / den;
  if (num % den != 0 && num > 0) ++q;
  if (q > I128(1) << 62) return 1LL << 62;
  if (q < -(I128(1) << 62)) return -(1LL << 62);
  return static_cast<long long>(q);
}

// The visible steps of the midpoint line from (x1, y1) to (x2, y2) along its
// major axis, always stepped from the end with the smaller major coordinate,
// so a line and its reverse cover the same pixels. Step k is the pixel at
// major a1 + k and minor b1 + s * off, where off grows by one whenever rem
// (advanced by twoD per step) reaches twoM.
struct LineRun {
  bool xMajor;
  long long a1, b1;
  int s;
  long long kFirst, kLast;  // visible steps, inclusive
  long long off, rem;       // minor offset and remainder at kFirst
  long long twoM, twoD;
};

// Clipping picks the first and last visible steps arithmetically, so long
// lines far off the screen cost nothing. False when no pixel is visible.
bool clipLine(long long x1, long long y1, long long x2, long long y2, const Graph::ClipRect& c, LineRun& r) {
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  long long a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long aLo = xMajor ? c.x1 : c.y1, aHi = xMajor ? c.x2 : c.y2;
  const long long bLo = xMajor ? c.y1 : c.x1, bHi = xMajor ? c.y2 : c.x2;
  const long long m = a2 - a1;
  const long long d = std::llabs(b2 - b1);
  const int s = b2 >= b1 ? 1 : -1;
  const bool inside = a1 >= aLo && a2 <= aHi && std::min(b1, b2) >= bLo && std::max(b1, b2) <= bHi;
  long long kFirst = std::max(0LL, aLo - a1);
  long long kLast = std::min(m, aHi - a1);
  if (inside) {
    // The common case: no clipping arithmetic at all.
    kFirst = 0;
    kLast = m;
  } else if (kFirst > kLast) {
    return false;
  } else if (d == 0) {
    if (b1 < bLo || b1 > bHi) return false;
  } else {
    // The minor offset at step k is floor((2kd + m) / 2m); keep it within [lo, hi].
    long long lo = s > 0 ? bLo - b1 : b1 - bHi;
    long long hi = s > 0 ? bHi - b1 : b1 - bLo;
    if (hi < 0) return false;
    lo = std::max(lo, 0LL);
    const long long kMin = ceilDiv(I128(2) * m * lo - m, I128(2) * d);
    const long long kMax = ceilDiv(I128(2) * m * (I128(hi) + 1) - m, I128(2) * d) - 1;
    kFirst = std::max(kFirst, kMin);
    kLast = std::min(kLast, kMax);
    if (kFirst > kLast) return false;
  }
  r = {xMajor, a1, b1, s, kFirst, kLast, 0, m, 2 * m, 2 * d};
  if (kFirst > 0) {  // so m > 0
    const I128 n = I128(2) * kFirst * d + m;
    r.off = static_cast<long long>(n / r.twoM);
    r.rem = static_cast<long long>(n % r.twoM);
  }
  return true;
}

// The line stepper every line goes through: n pixels of a raster, from index
// i, each painted, then a major step, and a minor step whenever the
// remainder (advanced by twoD) reaches twoM. Index is int for lines wholly
// inside the framebuffer (the repaint's hot loop) and long long elsewhere.
// The few steps of a short run take the minor step through a mask, as
// whether it is due changes from step to step; long runs branch, which is
// quicker where the branch settles into a pattern.
template <class Index, class Paint>
inline void stepLine(Index i, Index n, Index rem, Index twoM, Index twoD, Index stepMajor, Index stepMinor,
                     Paint&& paint) {
  if (n <= 9) {
    for (; n > 0; --n) {
      paint(i);
      rem += twoD;
      const Index due = -static_cast<Index>(rem >= twoM);
      i += stepMajor + (stepMinor & due);
      rem -= twoM & due;
    }
    return;
  }
  for (; n > 0; --n) {
    paint(i);
    i += stepMajor;
    rem += twoD;
    if (rem >= twoM) {
      i += stepMinor;
      rem -= twoM;
    }
  }
}

// A clipped line's visible steps through a raster of some width: from index
// i (y * width + x, negative where y or x is), n steps.
struct RasterRun {
  bool xMajor;
  long long i, n, rem, twoM, twoD, stepMajor, stepMinor;
  bool horizontal() const { return xMajor && twoD == 0; }
};

bool clippedRun(long long x1, long long y1, long long x2, long long y2, const Graph::ClipRect& c, long long width,
                RasterRun& run) {
  LineRun r;
  if (!clipLine(x1, y1, x2, y2, c, r)) return false;
  const long long a0 = r.a1 + r.kFirst, b0 = r.b1 + r.s * r.off;
  const long long x = r.xMajor ? a0 : b0, y = r.xMajor ? b0 : a0;
  run = {r.xMajor, y * width + x, r.kLast - r.kFirst + 1, r.rem, r.twoM, r.twoD, r.xMajor ? 1 : width,
         r.xMajor ? r.s * width : r.s};
  return true;
}

// Calls paint(index) for each pixel of the line that lies in the clip rectangle.
template <class Paint>
void stepClipped(long long x1, long long y1, long long x2, long long y2, const Graph::ClipRect& c, long long width,
                 Paint&& paint) {
  RasterRun run;
  if (!clippedRun(x1, y1, x2, y2, c, width, run)) return;
  stepLine(run.i, run.n, run.rem, run.twoM, run.twoD, run.stepMajor, run.stepMinor, paint);
}

// How fillLine steps a line wholly inside the framebuffer: from the end with
// the smaller major coordinate, at index i, m + 1 steps. Set up without
// branches, as the segments of a plot turn every which way.
struct InsideSteps {
  bool xMajor;
  int i, m, twoM, twoD, stepMajor, stepMinor;
};

inline InsideSteps insideSteps(int x1, int y1, int x2, int y2, int width) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int adx = std::abs(dx), ady = std::abs(dy);
  const bool xMajor = adx >= ady;
  const bool reversed = (xMajor ? dx : dy) < 0;
  const int minor = xMajor ? dy : dx;
  const int d = reversed ? -minor : minor;
  const int s = d >= 0 ? 1 : -1;
  const int m = xMajor ? adx : ady;
  return {xMajor,
          (reversed ? y2 : y1) * width + (reversed ? x2 : x1),
          m,
          2 * m,
          2 * (xMajor ? ady : adx),
          xMajor ? 1 : width,
          xMajor ? s * width : s};
}

enum class LineWidth : uint8_t { Thin, Thick };

// A line wholly inside the framebuffer (a thick one with its outer strokes
// too): a thick line is three parallel strokes one pixel apart across the
// major axis, so each step writes the pixel and its two neighbours across.
inline void paintInside(int x1, int y1, int x2, int y2, uint8_t* px, int width, uint8_t colour, LineWidth lineWidth) {
  const InsideSteps st = insideSteps(x1, y1, x2, y2, width);
  if (lineWidth == LineWidth::Thin) {
    if (st.twoD == 0 && st.xMajor && st.m > 8) {
      std::fill(px + st.i, px + st.i + st.m + 1, colour);
      return;
    }
    stepLine(st.i, st.m + 1, st.m, st.twoM, st.twoD, st.stepMajor, st.stepMinor, [&](int at) { px[at] = colour; });
    return;
  }
  const int across = st.xMajor ? width : 1;
  stepLine(st.i, st.m + 1, st.m, st.twoM, st.twoD, st.stepMajor, st.stepMinor, [&](int at) {
    px[at - across] = colour;
    px[at] = colour;
    px[at + across] = colour;
  });
}

// A line's pixels in the clip rectangle painted in one colour.
void fillLine(long long x1, long long y1, long long x2, long long y2, const Graph::ClipRect& c, uint8_t* px,
              int width, uint8_t colour) {
  if (std::min(x1, x2) >= c.x1 && std::max(x1, x2) <= c.x2 && std::min(y1, y2) >= c.y1 && std::max(y1, y2) <= c.y2) {
    // Wholly inside, as most strokes are: the same steps without the
    // clipping arithmetic, in plain ints (the clip rectangle lies on the screen).
    paintInside(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), px, width,
                colour, LineWidth::Thin);
    return;
  }
  RasterRun run;
  if (!clippedRun(x1, y1, x2, y2, c, width, run)) return;
  if (run.horizontal()) {
    std::fill(px + run.i, px + run.i + run.n, colour);
    return;
  }
  stepLine(run.i, run.n, run.rem, run.twoM, run.twoD, run.stepMajor, run.stepMinor,
           [px, colour](long long at) { px[at] = colour; });
}

// Halves away from zero, like roundHalfAway, for values already kept in range.
int roundToInt(double v) {
  v = std::clamp(v, -kCoordLimit, kCoordLimit);
  // Both sums are positive, where truncation is the floor.
  return v < 0 ? -static_cast<int>(-v + 0.5) : static_cast<int>(v + 0.5);
}

}  // namespace

Graph::Graph(Framebuffer& fb, Adapter detected) : fb_(fb), detected_(detected) {
  vp_ = {0, 0, fb.width - 1, fb.height - 1, true};
}

int Graph::registerDriver(std::string_view) { return 0; }
int Graph::registerFont(std::string_view) { return 0; }

void Graph::detectGraph(Adapter& adapter, int& mode) const {
  adapter = detected_;
  mode = std::max(0, bestMode(detected_));
}

void Graph::initGraph(Adapter adapter, int) {
  const ModeSize size = modeSize(adapter);
  if (size.width <= 0 || size.height <= 0) {
    result_ = grNotDetected;
    return;
  }
  fb_.resize(size.width, size.height);
  started_ = true;
  result_ = grOk;
  vp_ = {0, 0, size.width - 1, size.height - 1, true};
  colour_ = 15;
  mode_ = WriteMode::Copy;
  line_ = LineSettings{};
  cpX_ = cpY_ = 0;
  text_ = TextSettings{};
  userMx_ = userDx_ = userMy_ = userDy_ = 1;
}

// The screen keeps its last picture, so a screenshot taken at the end shows it.
void Graph::closeGraph() { started_ = false; }

int Graph::graphResult() {
  int r = result_;
  result_ = grOk;
  return r;
}

std::string Graph::graphErrorMsg(int code) {
  switch (code) {
    case 0:
      return "No error";
    case -1:
      return "(BGI) graphics not installed";
    case -2:
      return "Graphics hardware not detected";
    case -3:
      return "Device driver file not found";
    case -4:
      return "Invalid device driver file";
    case -5:
      return "Not enough memory to load driver";
    case -8:
      return "Font file not found";
    case -9:
      return "Not enough memory to load font";
    case -10:
      return "Invalid graphics mode for selected driver";
    case -11:
      return "Graphics error";
    case -12:
      return "Graphics I/O error";
    case -13:
      return "Invalid font file";
    case -14:
      return "Invalid font number";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

int Graph::getMaxX() const { return fb_.width - 1; }
int Graph::getMaxY() const { return fb_.height - 1; }

void Graph::setViewPort(int left, int top, int right, int bottom, bool clip) {
  if (left < 0 || top < 0 || right > getMaxX() || bottom > getMaxY() || left > right || top > bottom) {
    result_ = grError;
    return;
  }
  vp_ = {left, top, right, bottom, clip};
  cpX_ = cpY_ = 0;
}

namespace {

// Inline, for lineTo: the repaint draws thousands of short lines.
inline Graph::ClipRect clipRectOf(const ViewPort& vp, int maxX, int maxY) {
  if (!vp.clip) return {0, 0, maxX, maxY};
  return {std::max(0, vp.left), std::max(0, vp.top), std::min(maxX, vp.right), std::min(maxY, vp.bottom)};
}

}  // namespace

Graph::ClipRect Graph::clipRect() const { return clipRectOf(vp_, getMaxX(), getMaxY()); }

void Graph::clearViewPort() {
  const int x1 = std::max(0, vp_.left), x2 = std::min(getMaxX(), vp_.right);
  const int y1 = std::max(0, vp_.top), y2 = std::min(getMaxY(), vp_.bottom);
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = fb_.pixels.data() + static_cast<size_t>(y) * fb_.width;
    std::fill(row + x1, row + x2 + 1, static_cast<uint8_t>(getBkColor()));
  }
  cpX_ = cpY_ = 0;
}

void Graph::setLineStyle(int style, unsigned pattern, int thickness) {
  if (thickness > kThickWidth) {
    result_ = grError;
    return;
  }
  line_ = {style, pattern, thickness};
}

void Graph::moveTo(int x, int y) {
  cpX_ = x;
  cpY_ = y;
}

void Graph::lineTo(int x, int y) {
  const int fromX = cpX_, fromY = cpY_;
  cpX_ = x;
  cpY_ = y;
  if (mode_ != WriteMode::Copy) {
    line(fromX, fromY, x, y);
    return;
  }
  // The repaint's path: strokeSegments for one segment in copy mode, without
  // the segment record. Coordinates near the screen (all a graph gives) are
  // worked in ints, and a line whose strokes all lie inside the clip
  // rectangle is painted straight away.
  const ClipRect c = clipRectOf(vp_, fb_.width - 1, fb_.height - 1);
  const bool thick = line_.thickness == kThickWidth;
  uint8_t* px = fb_.pixels.data();
  const uint8_t colour = static_cast<uint8_t>(colour_);
  constexpr unsigned kNear = 1U << 24;
  auto near = [](int v) { return static_cast<unsigned>(v) + kNear < 2 * kNear; };
  if (near(fromX) && near(fromY) && near(x) && near(y)) {
    const int x1 = vp_.left + fromX, y1 = vp_.top + fromY, x2 = vp_.left + x, y2 = vp_.top + y;
    const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int outX = thick && !xMajor ? 1 : 0, outY = thick && xMajor ? 1 : 0;  // the outer strokes' offset
    if (std::min(x1, x2) - outX >= c.x1 && std::max(x1, x2) + outX <= c.x2 && std::min(y1, y2) - outY >= c.y1 &&
        std::max(y1, y2) + outY <= c.y2) {
      paintInside(x1, y1, x2, y2, px, fb_.width, colour, thick ? LineWidth::Thick : LineWidth::Thin);
      return;
    }
  }
  if (c.x1 > c.x2 || c.y1 > c.y2) return;
  const long long x1 = vp_.left + 0LL + fromX, y1 = vp_.top + 0LL + fromY;
  const long long x2 = vp_.left + 0LL + x, y2 = vp_.top + 0LL + y;
  if (!thick) {
    fillLine(x1, y1, x2, y2, c, px, fb_.width, colour);
    return;
  }
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  for (int off = -1; off <= 1; ++off) {
    const long long dx = xMajor ? 0 : off, dy = xMajor ? off : 0;
    fillLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, c, px, fb_.width, colour);
  }
}

void Graph::line(int x1, int y1, int x2, int y2) {
  const Segment seg{vp_.left + 0LL + x1, vp_.top + 0LL + y1, vp_.left + 0LL + x2, vp_.top + 0LL + y2};
  strokeSegments(&seg, 1);
}

void Graph::rectangle(int x1, int y1, int x2, int y2) {
  const long long l = vp_.left + 0LL + std::min(x1, x2), r = vp_.left + 0LL + std::max(x1, x2);
  const long long t = vp_.top + 0LL + std::min(y1, y2), b = vp_.top + 0LL + std::max(y1, y2);
  const Segment sides[4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
  strokeSegments(sides, 4);
}

void Graph::strokeSegments(const Segment* segs, int count) {
  const ClipRect c = clipRect();
  if (c.x1 > c.x2 || c.y1 > c.y2) return;
  const bool thick = line_.thickness == kThickWidth;
  const int width = fb_.width;
  uint8_t* px = fb_.pixels.data();
  const uint8_t colour = static_cast<uint8_t>(colour_);
  const bool xorMode = mode_ == WriteMode::Xor;
  if (xorMode) xorPixels_.clear();
  auto collect = [this](long long at) { xorPixels_.push_back(static_cast<uint32_t>(at)); };
  for (int i = 0; i < count; ++i) {
    const Segment& s = segs[i];
    const bool xMajor = std::llabs(s.x2 - s.x1) >= std::llabs(s.y2 - s.y1);
    for (int off = thick ? -1 : 0; off <= (thick ? 1 : 0); ++off) {
      const long long dx = xMajor ? 0 : off, dy = xMajor ? off : 0;
      if (xorMode)
        stepClipped(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, c, width, collect);
      else
        fillLine(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, c, px, width, colour);
    }
  }
  if (!xorMode) return;
  // Corners and thick strokes overlap: each pixel of the primitive flips once.
  std::sort(xorPixels_.begin(), xorPixels_.end());
  xorPixels_.erase(std::unique(xorPixels_.begin(), xorPixels_.end()), xorPixels_.end());
  for (uint32_t i : xorPixels_) px[i] ^= colour;
}

void Graph::setTextStyle(int font, int direction, int charSize) {
  if (font != kDefaultFont && font != kSansSerifFont) {
    result_ = grFontNotFound;
    font = kDefaultFont;
  }
  text_.font = font;
  text_.direction = direction == kVertDir ? kVertDir : kHorizDir;
  text_.charSize = std::clamp(charSize, 0, kMaxCharSize);
}

void Graph::setTextJustify(HJustify h, VJustify v) {
  text_.horiz = h;
  text_.vert = v;
}

void Graph::setUserCharSize(int mx, int dx, int my, int dy) {
  userMx_ = mx;
  userDx_ = dx;
  userMy_ = my;
  userDy_ = dy;
}

double Graph::strokeScaleX() const {
  if (text_.font != kSansSerifFont) return 0;
  if (text_.charSize > 0) return kStrokeBaseX * text_.charSize / kStrokeNormalSize;
  if (userMx_ <= 0 || userDx_ <= 0) return 0;
  return kStrokeBaseX * userMx_ / userDx_;
}

double Graph::strokeScaleY() const {
  if (text_.font != kSansSerifFont) return 0;
  if (text_.charSize > 0) return kStrokeBaseY * text_.charSize / kStrokeNormalSize;
  if (userMy_ <= 0 || userDy_ <= 0) return 0;
  return kStrokeBaseY * userMy_ / userDy_;
}

int Graph::bitmapSize() const { return std::max(1, text_.charSize); }

int Graph::textWidth(std::string_view s) const {
  if (text_.font != kSansSerifFont) return static_cast<int>(s.size()) * kBitmapCell * bitmapSize();
  const double sx = strokeScaleX();
  if (sx <= 0 || strokeScaleY() <= 0) return 0;
  long long units = 0;
  const int spaceAdvance = strokeGlyph(' ')->advance;
  for (unsigned char ch : s) {
    const StrokeGlyph* g = strokeGlyph(ch);
    units += g ? g->advance : spaceAdvance;
  }
  return roundToInt(static_cast<double>(units) * sx);
}

int Graph::textHeight(std::string_view) const {
  if (text_.font != kSansSerifFont) return kBitmapCell * bitmapSize();
  const double sy = strokeScaleY();
  if (sy <= 0 || strokeScaleX() <= 0) return 0;
  return roundToInt(kStrokeCapHeight * sy);
}

void Graph::outText(std::string_view s) {
  drawText(vp_.left + 0LL + cpX_, vp_.top + 0LL + cpY_, s);
  if (text_.horiz != HJustify::Left) return;
  const long long w = textWidth(s);
  auto keep = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
  if (text_.direction == kVertDir)
    cpY_ = keep(cpY_ - w);
  else
    cpX_ = keep(cpX_ + w);
}

void Graph::outTextXY(int x, int y, std::string_view s) { drawText(vp_.left + 0LL + x, vp_.top + 0LL + y, s); }

// Labels of a few sizes and the graph's own text alternate in one repaint,
// so the last few scales are kept; a new scale replaces the oldest.
Graph::ScaledFont& Graph::scaledFont(double scaleX, double scaleY) {
  for (ScaledFont& f : scaledFonts_)
    if (!f.segments.empty() && f.scaleX == scaleX && f.scaleY == scaleY) return f;
  ScaledFont& f = scaledFonts_[nextScaledFont_];
  nextScaledFont_ = (nextScaledFont_ + 1) % kScaledFontCount;
  f.segments.resize(static_cast<size_t>(kStrokeSegmentCount));
  for (size_t i = 0; i < f.segments.size(); ++i) {
    const StrokeSegment& seg = kStrokeSegments[i];
    f.segments[i] = {roundToInt(seg.u1 * scaleX), roundToInt(seg.v1 * scaleY), roundToInt(seg.u2 * scaleX),
                     roundToInt(seg.v2 * scaleY)};
  }
  f.scaleX = scaleX;
  f.scaleY = scaleY;
  for (std::vector<GlyphSprite>& v : f.sprites) v.clear();
  return f;
}

// The font's sprites of one direction, made for the framebuffer's width
// (a new width drops the sprites built for the old one).
std::vector<Graph::GlyphSprite>& Graph::spritesFor(ScaledFont& font, bool vertical) {
  if (font.spriteWidth != fb_.width) {
    for (std::vector<GlyphSprite>& v : font.sprites) v.clear();
    font.spriteWidth = fb_.width;
  }
  std::vector<GlyphSprite>& sprites = font.sprites[vertical ? 1 : 0];
  if (sprites.empty()) sprites.resize(kStrokeGlyphCount);
  return sprites;
}

// Glyph space maps to screen offsets from the pen pixel as drawText does:
// horizontal (along, -up), vertical (-up, -along). Lines are stepped the
// same way wherever they lie, so the pixels found here at the origin are the
// pixels drawn at any pen position whose sprite lies inside the clip rectangle.
// A line's pixels lie within the box of its two ends, which bounds the sprite.
void Graph::buildSprite(const ScaledFont& font, const StrokeGlyph& glyph, bool vertical, GlyphSprite& sprite) const {
  constexpr int kFar = 1 << 28;
  const ClipRect everywhere{-kFar, -kFar, kFar, kFar};
  sprite.left = sprite.top = kFar;
  sprite.right = sprite.bottom = -kFar;
  sprite.offsets.clear();
  auto collect = [&sprite](long long at) { sprite.offsets.push_back(static_cast<int>(at)); };
  auto bound = [&sprite](int x, int y) {
    sprite.left = std::min(sprite.left, x);
    sprite.right = std::max(sprite.right, x);
    sprite.top = std::min(sprite.top, y);
    sprite.bottom = std::max(sprite.bottom, y);
  };
  for (int i = 0; i < glyph.count; ++i) {
    const ScaledSegment& seg = font.segments[glyph.first + i];
    const int x1 = vertical ? -seg.u1 : seg.a1, y1 = vertical ? -seg.a1 : -seg.u1;
    const int x2 = vertical ? -seg.u2 : seg.a2, y2 = vertical ? -seg.a2 : -seg.u2;
    bound(x1, y1);
    bound(x2, y2);
    stepClipped(x1, y1, x2, y2, everywhere, fb_.width, collect);
  }
  std::sort(sprite.offsets.begin(), sprite.offsets.end());
  sprite.offsets.erase(std::unique(sprite.offsets.begin(), sprite.offsets.end()), sprite.offsets.end());
  sprite.built = true;
}

// (x, y) is the justification point in screen pixels. Glyph space: "along"
// runs with the text, "up" away from the baseline; horizontal text maps them
// to (+x, -y), vertical text (turned counter-clockwise) to (-y, -x).
void Graph::drawText(long long x, long long y, std::string_view s) {
  if (s.empty()) return;
  // Width and height are measured only for the justifications that use them.
  const int w = text_.horiz == HJustify::Left ? 0 : textWidth(s);
  const int h = text_.vert == VJustify::Bottom ? 0 : textHeight(s);
  const int alongShift = text_.horiz == HJustify::Centre ? w / 2 : text_.horiz == HJustify::Right ? w : 0;
  const int upShift = text_.vert == VJustify::Centre ? h / 2 : text_.vert == VJustify::Top ? h : 0;
  const bool vertical = text_.direction == kVertDir;
  // Screen position of the baseline start.
  const long long ox = vertical ? x + upShift : x - alongShift;
  const long long oy = vertical ? y + alongShift : y + upShift;
  auto toScreen = [&](long long along, long long up, long long& sx, long long& sy) {
    sx = vertical ? ox - up : ox + along;
    sy = vertical ? oy - along : oy - up;
  };

  const ClipRect c = clipRect();
  if (c.x1 > c.x2 || c.y1 > c.y2) return;
  const int width = fb_.width;
  uint8_t* px = fb_.pixels.data();
  const uint8_t colour = static_cast<uint8_t>(colour_);

  if (text_.font != kSansSerifFont) {
    const int n = bitmapSize();
    const int cell = kBitmapCell * n;
    long long pen = 0;
    for (unsigned char ch : s) {
      const uint8_t* rows = consoleGlyph(kBitmapCell, ch);
      for (int r = 0; r < kBitmapCell; ++r) {
        for (int col = 0; col < kBitmapCell; ++col) {
          if (!(rows[r] & (0x80 >> col))) continue;
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
              long long sx, sy;
              // Rows fill the cell just above the baseline: up runs from 8n to 1.
              toScreen(pen + col * n + i, (kBitmapCell - r) * n - j, sx, sy);
              if (sx >= c.x1 && sx <= c.x2 && sy >= c.y1 && sy <= c.y2)
                px[static_cast<size_t>(sy) * width + sx] = colour;
            }
        }
      }
      pen += cell;
    }
    return;
  }

  const double scaleX = strokeScaleX(), scaleY = strokeScaleY();
  if (scaleX <= 0 || scaleY <= 0) return;
  ScaledFont& font = scaledFont(scaleX, scaleY);
  const std::vector<ScaledSegment>& scaled = font.segments;
  const int spaceAdvance = strokeGlyph(' ')->advance;
  std::vector<GlyphSprite>& sprites = spritesFor(font, vertical);
  long long pen = 0;  // font units along the text
  for (unsigned char ch : s) {
    const StrokeGlyph* g = strokeGlyph(ch);
    if (!g) {
      pen += spaceAdvance;
      continue;
    }
    // Each glyph starts at its own rounded pen position, so a text drawn in
    // parts lands where the whole text would.
    const long long penPx = roundToInt(static_cast<double>(pen) * scaleX);
    GlyphSprite& sprite = sprites[static_cast<size_t>(g - kStrokeGlyphs)];
    if (!sprite.built) buildSprite(font, *g, vertical, sprite);
    long long gx, gy;
    toScreen(penPx, 0, gx, gy);
    const bool outside =
        gx + sprite.right < c.x1 || gx + sprite.left > c.x2 || gy + sprite.bottom < c.y1 || gy + sprite.top > c.y2;
    if (outside || (gx + sprite.left >= c.x1 && gx + sprite.right <= c.x2 && gy + sprite.top >= c.y1 &&
                    gy + sprite.bottom <= c.y2)) {
      if (!outside) {
        uint8_t* origin = px + gy * width + gx;
        for (int offset : sprite.offsets) origin[offset] = colour;
      }
      pen += g->advance;
      continue;
    }
    for (int i = 0; i < g->count; ++i) {
      const ScaledSegment& seg = scaled[g->first + i];
      long long x1, y1, x2, y2;
      toScreen(penPx + seg.a1, seg.u1, x1, y1);
      toScreen(penPx + seg.a2, seg.u2, x2, y2);
      fillLine(x1, y1, x2, y2, c, px, width, colour);
    }
    pen += g->advance;
  }
}

}  // namespace tl
