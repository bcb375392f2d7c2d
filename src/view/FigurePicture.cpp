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
  out += figureEnd(bytes);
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
  source_ = nullptr;
  ink_.clear();
  ink_.shrink_to_fit();
  rowInked_.clear();
  reason_.clear();
}

bool FigurePicture::madeFrom(const Document& doc) const {
  return valid_ && source_ == &doc.graph && revision_ == doc.graph.revision() &&
         doc.graph.kind() == GraphKind::Figure;
}

FigurePicture::Refresh FigurePicture::refresh(const Document& doc, const ScreenMap& map, int width, int height) {
  if (doc.graph.kind() != GraphKind::Figure || !doc.graph.loaded()) {
    if (valid_) clear();
    return Refresh::None;
  }
  if (width <= 0 || height <= 0) return Refresh::None;
  const FigureGeometry geometry{doc.figure, doc.layout, map, width, height};
  if (madeFrom(doc) && geometry == geometry_) return Refresh::Kept;

  geometry_ = geometry;
  source_ = &doc.graph;
  revision_ = doc.graph.revision();
  valid_ = true;
  ok_ = false;
  ink_.clear();
  rowInked_.clear();
  reason_.clear();

  const std::string program = figureProgram(doc.graph.dataView(), geometry_.figure, geometry_.layout);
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
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  ink_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  rowInked_.assign(static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(gs.output.data() + start + rowBytes * static_cast<size_t>(y));
    uint8_t* out = ink_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x)
      if (row[x >> 3] & (0x80 >> (x & 7))) {
        out[x] = kInk;
        rowInked_[static_cast<size_t>(y)] = 1;
      }
  }
  ok_ = true;
  return Refresh::Rendered;
}

bool FigurePicture::shows(const Document& doc, const ScreenMap& map) const {
  return ok_ && madeFrom(doc) && samePlace(doc.figure, geometry_.figure) &&
         sameOrigin(doc.layout, geometry_.layout) && sameView(map, geometry_.map);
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
  const size_t width = static_cast<size_t>(geometry_.width);
  for (int y = y0; y <= y1; ++y) {
    if (!rowInked_[static_cast<size_t>(y)]) continue;
    const uint8_t* ink = ink_.data() + width * static_cast<size_t>(y);
    uint8_t* out = fb.pixels.data() + static_cast<size_t>(y + vp.top) * fb.width + vp.left;
    // Ink is 15 and paper 0: an or leaves white on ink and the screen on paper.
    for (int x = x0; x <= x1; ++x) out[x] |= ink[x];
  }
}

}  // namespace tl
