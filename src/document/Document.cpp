// The document of no graph, and the content comparison of two documents.
#include "document/Document.h"

#include <cstring>

namespace tl {

namespace {

// Cheap checks come first: kind, block size, data length and every section position must match
// before any byte is read. Equal lastPos values also keep the byte compare inside both blocks, and
// a lastPos of 0 means both blocks are empty, so no bytes are compared.
bool sameGraph(const GraphBuffer& a, const GraphBuffer& b) {
  const GraphSections& x = a.sections();
  const GraphSections& y = b.sections();
  if (a.kind() != b.kind() || a.lastPos() != b.lastPos() || a.dataLength() != b.dataLength() ||
      x.bodyStart != y.bodyStart || x.graphStart != y.graphStart || x.graphEnd != y.graphEnd ||
      x.labelsStart != y.labelsStart || x.labelsEnd != y.labelsEnd || x.prologEnd != y.prologEnd ||
      x.fontsStart != y.fontsStart || x.fontsEnd != y.fontsEnd)
    return false;
  // The spare bytes behind the data count too: the LIPS end repair writes there.
  return a.lastPos() == 0 || std::memcmp(a.data() + 1, b.data() + 1, a.lastPos()) == 0;
}

bool sameLayout(const PageLayout& a, const PageLayout& b) {
  return a.bboxLeft == b.bboxLeft && a.bboxBottom == b.bboxBottom && a.bboxRight == b.bboxRight &&
         a.bboxTop == b.bboxTop && a.bboxWidth == b.bboxWidth && a.bboxHeight == b.bboxHeight &&
         a.originX == b.originX && a.originY == b.originY && a.rotated == b.rotated &&
         a.layoutChanged == b.layoutChanged;
}

bool sameCopyblock(const Copyblock& a, const Copyblock& b) {
  return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top && a.width == b.width &&
         a.height == b.height;
}

bool sameFrame(const PixelFrame& a, const PixelFrame& b) {
  return a.lipsPerPixelX == b.lipsPerPixelX && a.lipsPerPixelY == b.lipsPerPixelY &&
         a.milsPerLipsX == b.milsPerLipsX && a.milsPerLipsY == b.milsPerLipsY &&
         a.pixelsPerMilX == b.pixelsPerMilX && a.pixelsPerMilY == b.pixelsPerMilY;
}

bool sameLabel(const Label& a, const Label& b) {
  return a.text == b.text && a.textFont == b.textFont && a.direction == b.direction && a.charSize == b.charSize &&
         a.x == b.x && a.y == b.y && a.pointSize == b.pointSize && a.fontSlot == b.fontSlot &&
         a.fontStyle == b.fontStyle && a.fontDef == b.fontDef && a.background == b.background;
}

// Walks both lists in step from the newest label. The result is true only when both run out
// together, so a list that merely starts like the other one differs. Links are followed, never
// compared.
bool sameLabels(const LabelList& a, const LabelList& b) {
  const Label* x = a.head;
  const Label* y = b.head;
  for (; x && y; x = x->next, y = y->next)
    if (!sameLabel(*x, *y)) return false;
  return !x && !y;
}

}  // namespace

// The frame comes from the caller as the unit for the labels of the next read; every other field
// goes back to its default.
void clearDocument(Document& doc, const PixelFrame& frame) {
  doc.graph.clear();
  // clear() leaves the kind as it was, so None has to be set after it.
  doc.graph.setKind(GraphKind::None);
  doc.figure = Figure{};
  doc.layout = kDefaultPageLayout;
  // The list owns its records, so this deletes each one rather than just dropping the head.
  releaseAllLabels(doc.labels);
  doc.copyblock = Copyblock{};
  doc.frame = frame;
  doc.vgFormat = false;
  doc.fontLine = kDefaultFontLine;
  doc.setoriginText = kDefaultSetoriginText;
  doc.trailerText = kTrailerText;
}

// Stops at the first differing part. Texts are compared as strings, so an empty fontLine and one
// holding kDefaultFontLine differ even though both write the same line.
bool sameDocument(const Document& a, const Document& b) {
  return sameGraph(a.graph, b.graph) && sameFigure(a.figure, b.figure) && sameLayout(a.layout, b.layout) && sameLabels(a.labels, b.labels) &&
         sameCopyblock(a.copyblock, b.copyblock) && sameFrame(a.frame, b.frame) && a.vgFormat == b.vgFormat &&
         a.fontLine == b.fontLine && a.setoriginText == b.setoriginText && a.trailerText == b.trailerText;
}

}  // namespace tl
