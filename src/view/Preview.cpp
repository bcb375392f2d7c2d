// The print preview's geometry and the raster's way into the framebuffer.
//
// The screen maps graph-frame mils (xm, ym) to
//   sx = (xm + 1000) kx + (centreX - viewX) zoom
//   sy = (6370 - ym) ky + (centreY - viewY) zoom + 7
// with kx, ky the pixels per mil at the zoom, and puts a point on the pixel
// its coordinates round to; Ghostscript's pixel i covers [i, i + 1), so half
// a pixel is added. Ghostscript's device matrix at resolutions rx = 1000 kx
// and ry = 1000 ky already scales points to pixels along each screen axis;
// what is left is a translation (portrait) or a translation with a quarter
// turn (landscape: the page's y runs along the screen's x), applied to user
// space at the start of the page.
#include "view/Preview.h"

#include <cstdio>

#include "platform/Framebuffer.h"
#include "platform/Ghostscript.h"

namespace tl {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMil = kPointsPerInch / 1000.0;
constexpr double kMilsLeft = 1000.0;  // the graph frame's left edge: -1000 mils
constexpr double kMilsTop = 6370.0;
constexpr double kTopPixels = 7.0;
constexpr uint8_t kInk = 15;
constexpr uint8_t kPaper = 0;

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Skips white space and comments of a PBM header.
size_t skipSpace(std::string_view s, size_t p) {
  while (p < s.size()) {
    if (s[p] == '#') {
      while (p < s.size() && s[p] != '\n') ++p;
    } else if (s[p] == ' ' || s[p] == '\t' || s[p] == '\r' || s[p] == '\n') {
      ++p;
    } else {
      break;
    }
  }
  return p;
}

bool readNumber(std::string_view s, size_t& p, int& v) {
  p = skipSpace(s, p);
  if (p >= s.size() || s[p] < '0' || s[p] > '9') return false;
  long n = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9' && n < 1000000) n = n * 10 + (s[p++] - '0');
  v = static_cast<int>(n);
  return true;
}

}  // namespace

PreviewPlacement previewPlacement(const PageLayout& layout, const ScreenMap& map, int width, int height) {
  (void)width;
  PreviewPlacement p;
  const double zoom = map.zoom;
  const double kx = map.pixelsPerMilX * zoom, ky = map.pixelsPerMilY * zoom;
  p.resolutionX = 1000.0 * kx;
  p.resolutionY = 1000.0 * ky;
  const double ex = (map.centreX - map.viewX) * zoom + 0.5;
  const double ey = (map.centreY - map.viewY) * zoom + kTopPixels + 0.5;
  // The origin in points, and its effect in pixels along each axis.
  const double ox = layout.originX * kPointsPerMil, oy = layout.originY * kPointsPerMil;
  const double toPointsX = kPointsPerInch / p.resolutionX, toPointsY = kPointsPerInch / p.resolutionY;
  if (layout.rotated) {
    p.matrix[0] = 0;
    p.matrix[1] = -1;
    p.matrix[2] = 1;
    p.matrix[3] = 0;
    p.matrix[4] = (kMilsLeft * kx - oy / kPointsPerMil * kx + ex) * toPointsX;
    p.matrix[5] = (height - kMilsTop * ky + ox / kPointsPerMil * ky - ey) * toPointsY;
  } else {
    p.matrix[4] = (kMilsLeft * kx - ox / kPointsPerMil * kx + ex) * toPointsX;
    p.matrix[5] = (height - kMilsTop * ky - oy / kPointsPerMil * ky - ey) * toPointsY;
  }
  return p;
}

std::vector<std::string> previewArguments(const PreviewPlacement& p, int width, int height) {
  std::string matrix = "[";
  for (double v : p.matrix) matrix += number(v) + " ";
  matrix += "]";
  return {"-sDEVICE=pbmraw",
          "-g" + std::to_string(width) + "x" + std::to_string(height),
          "-r" + number(p.resolutionX) + "x" + number(p.resolutionY),
          "-dFIXEDMEDIA",
          "-sOutputFile=-",
          // Numbers only, made here: the page's placement at the start of the page.
          "-c",
          "<< /BeginPage { pop " + matrix + " concat } >> setpagedevice"};
}

size_t pbmRowsStart(std::string_view pbm, int width, int height) {
  if (pbm.size() < 2 || pbm[0] != 'P' || pbm[1] != '4') return 0;
  size_t p = 2;
  int w = 0, h = 0;
  if (!readNumber(pbm, p, w) || !readNumber(pbm, p, h) || w != width || h != height) return 0;
  if (p >= pbm.size()) return 0;
  ++p;  // the one white-space byte before the data
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  if (pbm.size() - p < rowBytes * static_cast<size_t>(height)) return 0;
  return p;
}

bool paintPbm(std::string_view pbm, int width, int height, Framebuffer& fb) {
  const size_t p = pbmRowsStart(pbm, width, height);
  if (p == 0) return false;
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  const int rows = std::min(height, fb.height);
  const int cols = std::min(width, fb.width);
  for (int y = 0; y < rows; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(pbm.data() + p + rowBytes * static_cast<size_t>(y));
    uint8_t* out = fb.pixels.data() + static_cast<size_t>(y) * fb.width;
    for (int x = 0; x < cols; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? kInk : kPaper;
  }
  return true;
}

PreviewResult renderPreview(std::string_view document, const PageLayout& layout, const ScreenMap& map, int width,
                            int height, Framebuffer& fb, std::chrono::milliseconds timeLimit) {
  PreviewResult result;
  GhostscriptJob job;
  job.arguments = previewArguments(previewPlacement(layout, map, width, height), width, height);
  job.input = document;
  job.timeLimit = timeLimit;
  const GhostscriptResult gs = runGhostscript(job);
  if (!gs.ok()) {
    result.reason = ghostscriptFailureLine(gs, "print preview", timeLimit);
    return result;
  }
  if (!paintPbm(gs.output, width, height, fb)) {
    result.reason = "print preview failed: " +
                    (gs.message.empty() ? std::string("Ghostscript gave no picture") : gs.message);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace tl
