// The figure's screen picture: made by Ghostscript through the print
// preview's placement, kept with what it was made from, painted by the
// renderer.
//
// The program Ghostscript draws sets up user space as the written document
// does (the origin procedure's translation, a quarter turn for landscape,
// then 0.072 for page mils) and includes the figure with the document's own
// wrapper; the preview's page transform turns the page onto the graph area.
// So each of the figure's points lands on the pixel it prints on.
#include "view/FigurePicture.h"

#include <algorithm>
#include <cstdio>

#include "document/Document.h"
#include "platform/Framebuffer.h"
#include "platform/Ghostscript.h"
#include "platform/Graph.h"
#include "view/Preview.h"

namespace tl {

namespace {

constexpr uint8_t kInk = 15;
constexpr const char* kWhat = "figure display";

bool sameBox(const PointBox& a, const PointBox& b) {
  return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

// The parts of the figure record that move its ink on the screen.
bool samePlace(const Figure& a, const Figure& b) {
  return sameBox(a.box, b.box) && a.frameX == b.frameX && a.frameY == b.frameY && a.scale == b.scale;
}

bool sameOrigin(const PageLayout& a, const PageLayout& b) {
  return a.originX == b.originX && a.originY == b.originY && a.rotated == b.rotated;
}

bool sameView(const ScreenMap& a, const ScreenMap& b) {
  return a.zoom == b.zoom && a.viewX == b.viewX && a.viewY == b.viewY && a.centreX == b.centreX &&
         a.centreY == b.centreY && a.pixelsPerMilX == b.pixelsPerMilX && a.pixelsPerMilY == b.pixelsPerMilY;
}

bool endsInNewline(std::string_view bytes) { return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'); }

// Reads the P4 header's size and returns where the rows start (0: not a
// raster of width x height with all its rows).
size_t pbmRowsStart(std::string_view pbm, int width, int height) {
  auto skip = [&](size_t p) {
    while (p < pbm.size()) {
      if (pbm[p] == '#') {
        while (p < pbm.size() && pbm[p] != '\n') ++p;
      } else if (pbm[p] == ' ' || pbm[p] == '\t' || pbm[p] == '\r' || pbm[p] == '\n') {
        ++p;
      } else {
        break;
      }
    }
    return p;
  };
  auto number = [&](size_t& p, long& v) {
    p = skip(p);
    if (p >= pbm.size() || pbm[p] < '0' || pbm[p] > '9') return false;
    v = 0;
    while (p < pbm.size() && pbm[p] >= '0' && pbm[p] <= '9' && v < 1000000) v = v * 10 + (pbm[p++] - '0');
    return true;
  };
  if (pbm.size() < 2 || pbm[0] != 'P' || pbm[1] != '4') return 0;
  size_t p = 2;
  long w = 0, h = 0;
  if (!number(p, w) || !number(p, h) || w != width || h != height || p >= pbm.size()) return 0;
  ++p;  // the one white-space byte before the rows
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  if (pbm.size() - p < rowBytes * static_cast<size_t>(height)) return 0;
  return p;
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v + 0.0);
  return buf;
}

}  // namespace

bool FigureGeometry::operator==(const FigureGeometry& o) const {
  return samePlace(figure, o.figure) && sameOrigin(layout, o.layout) && sameView(map, o.map) && width == o.width &&
         height == o.height;
}

std::string figureProgram(std::string_view bytes, const Figure& figure, const PageLayout& layout) {
  std::string out;
  out.reserve(bytes.size() + 1024);
  out += "%!PS-Adobe-3.0\r\n";
  // The written document's origin procedure and scale.
  out += number(layout.originX) + " 1000 div 72 mul " + number(layout.originY) + " 1000 div 72 mul translate\r\n";
  if (layout.rotated) out += "90 rotate\r\n";
  out += "0.072 0.072 scale\r\n";
  out += figureBegin(figure);
  out += bytes;
  out += figureEnd(endsInNewline(bytes));
  out += "showpage\r\n";
  return out;
}

std::vector<std::string> figureArguments(const FigureGeometry& g) {
  return previewArguments(previewPlacement(g.layout, g.map, g.width, g.height), g.width, g.height);
}

FigurePicture::FigurePicture() : runner(runGhostscript) {}

void FigurePicture::clear() {
  valid_ = false;
  ok_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
  rows_.clear();
  rows_.shrink_to_fit();
  reason_.clear();
}

FigurePicture::Refresh FigurePicture::refresh(const Document& doc, const ScreenMap& map, int width, int height) {
  if (doc.graph.kind() != GraphKind::Figure || !doc.graph.loaded()) {
    if (valid_) clear();
    return Refresh::None;
  }
  if (width <= 0 || height <= 0) return Refresh::None;
  const FigureGeometry geometry{doc.figure, doc.layout, map, width, height};
  const std::string_view bytes = doc.graph.dataView();
  if (valid_ && geometry == geometry_ && bytes == bytes_) return Refresh::Kept;

  geometry_ = geometry;
  if (bytes != bytes_) bytes_.assign(bytes);
  valid_ = true;
  ok_ = false;
  rows_.clear();
  reason_.clear();

  const std::string program = figureProgram(bytes_, geometry_.figure, geometry_.layout);
  GhostscriptJob job;
  job.arguments = figureArguments(geometry_);
  job.input = program;
  job.timeLimit = timeLimit;
  ++renders_;
  const GhostscriptResult gs = runner(job);
  if (!gs.ok()) {
    reason_ = ghostscriptFailureLine(gs, kWhat, timeLimit);
    return Refresh::Failed;
  }
  const size_t start = pbmRowsStart(gs.output, width, height);
  if (start == 0) {
    reason_ = std::string(kWhat) + " failed: " +
              (gs.message.empty() ? std::string("Ghostscript gave no picture") : gs.message);
    return Refresh::Failed;
  }
  rowBytes_ = (static_cast<size_t>(width) + 7) / 8;
  rows_.assign(gs.output.begin() + static_cast<std::ptrdiff_t>(start),
               gs.output.begin() + static_cast<std::ptrdiff_t>(start + rowBytes_ * static_cast<size_t>(height)));
  ok_ = true;
  return Refresh::Rendered;
}

bool FigurePicture::shows(const Document& doc, const ScreenMap& map) const {
  return valid_ && ok_ && doc.graph.kind() == GraphKind::Figure && doc.graph.dataLength() == bytes_.size() &&
         samePlace(doc.figure, geometry_.figure) && sameOrigin(doc.layout, geometry_.layout) &&
         sameView(map, geometry_.map);
}

void FigurePicture::paint(Graph& gfx) const {
  if (!ok_) return;
  Framebuffer& fb = gfx.framebuffer();
  const ViewPort& vp = gfx.viewPort();
  // The raster's pixel (x, y) is the viewport's (x, y); only the part inside
  // the viewport (when it clips) and the framebuffer is painted.
  int x0 = 0, y0 = 0, x1 = geometry_.width - 1, y1 = geometry_.height - 1;
  if (vp.clip) {
    x1 = std::min(x1, vp.right - vp.left);
    y1 = std::min(y1, vp.bottom - vp.top);
  }
  x0 = std::max(x0, -vp.left);
  y0 = std::max(y0, -vp.top);
  x1 = std::min(x1, fb.width - 1 - vp.left);
  y1 = std::min(y1, fb.height - 1 - vp.top);
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y) {
    const uint8_t* row = rows_.data() + rowBytes_ * static_cast<size_t>(y);
    uint8_t* out = fb.pixels.data() + static_cast<size_t>(y + vp.top) * fb.width + vp.left;
    // Whole bytes of paper are passed over: most of a plot is paper.
    for (int byte = x0 >> 3; byte <= x1 >> 3; ++byte) {
      const uint8_t bits = row[byte];
      if (bits == 0) continue;
      const int from = std::max(x0, byte * 8), to = std::min(x1, byte * 8 + 7);
      for (int x = from; x <= to; ++x)
        if (bits & (0x80 >> (x & 7))) out[x] = kInk;
    }
  }
}

}  // namespace tl
