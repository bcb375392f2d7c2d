// Figures for tests: a small EPS written here (a known box, lines where the
// test wants them) and a document whose graph is that figure, placed as a
// figure file is placed when it is opened.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "document/Figure.h"

namespace tl::test {

// A line from (x1, y1) to (x2, y2) in the figure's points.
struct FigureLine {
  double x1, y1, x2, y2;
};

inline std::string figureNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// An EPS of the box (whole points) with the lines stroked at the width,
// ending in its own showpage as plotting programs write them.
inline std::string testEps(const PointBox& box, const std::vector<FigureLine>& lines, double width = 1) {
  std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: " + figureNumber(box.left) + " " +
                    figureNumber(box.bottom) + " " + figureNumber(box.right) + " " + figureNumber(box.top) +
                    "\n%%Creator: test\n%%EndComments\n";
  eps += figureNumber(width) + " setlinewidth 0 setgray\n";
  for (const FigureLine& l : lines)
    eps += "newpath " + figureNumber(l.x1) + " " + figureNumber(l.y1) + " moveto " + figureNumber(l.x2) + " " +
           figureNumber(l.y2) + " lineto stroke\n";
  eps += "showpage\n%%EOF\n";
  return eps;
}

// The document's graph becomes the figure: its bytes, its box and ink box,
// placed on the sheet (layout, copyblock). Labels stay.
inline void setFigure(Document& doc, std::string_view bytes, const PointBox& box, const PointBox& ink = {}) {
  doc.graph.fill(bytes);
  doc.graph.setKind(GraphKind::Figure);
  doc.figure = Figure{};
  doc.figure.source = FigureSource::Eps;
  doc.figure.box = box;
  doc.figure.ink = ink;
  placeFigure(doc.figure, doc.layout, doc.copyblock);
}

}  // namespace tl::test
