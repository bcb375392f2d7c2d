// A figure's picture on the screen: Ghostscript's rendering of the figure
// (another program's PostScript, drawn inside the same inclusion wrapper and
// page transform the written document prints it with) at the present zoom
// and viewpoint, kept as a 1-bit raster of the graph area. The renderer
// paints it where a graph would be drawn; it never runs Ghostscript. The
// session brings the picture up to date before a whole repaint: Ghostscript
// runs again only when something it shows changed (the figure's bytes or
// placement, the layout, the zoom, the viewpoint, the mode's pixel shape or
// the graph area's size).
//
// Units: the raster's pixels are screen pixels of the graph area (y down,
// row 0 the screen's top row); see view/Preview.h for the placement.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/Figure.h"
#include "document/PageLayout.h"
#include "view/ScreenMap.h"

namespace tl {

struct Document;
class GraphBuffer;
struct GhostscriptJob;
struct GhostscriptResult;
class Graph;

inline constexpr std::chrono::milliseconds kFigureTimeLimit{10000};

// Everything but the figure's bytes that the raster depends on.
struct FigureGeometry {
  Figure figure;
  PageLayout layout;
  ScreenMap map;
  int width = 0, height = 0;  // the graph area in screen pixels
  bool operator==(const FigureGeometry& o) const;
};

// What the screen's picture of a figure is made from: the program
// Ghostscript draws (page transform, the document's origin and scale, the
// wrapper, the bytes, showpage) and its device options.
std::string figureProgram(std::string_view bytes, const Figure& figure, const PageLayout& layout);
std::vector<std::string> figureArguments(const FigureGeometry& g);

class FigurePicture {
 public:
  using Runner = GhostscriptResult (*)(const GhostscriptJob&);

  // How Ghostscript is run; tests put in one of their own.
  Runner runner;
  std::chrono::milliseconds timeLimit = kFigureTimeLimit;

  FigurePicture();

  enum class Refresh : uint8_t {
    Kept,      // what it holds shows the document as the screen does
    Rendered,  // Ghostscript drew it again
    Failed,    // Ghostscript failed just now: reason() says why
    None,      // the document holds no figure, or there is no graph area
  };
  // Brings the picture up to date for the document seen through the map on
  // a graph area of width x height. A failure is kept for the same figure
  // and geometry: it is not tried again until something changes.
  Refresh refresh(const Document& doc, const ScreenMap& map, int width, int height);

  // Whether it holds a raster of the document's figure (the graph block and
  // its revision refresh saw) placed and seen as given.
  bool shows(const Document& doc, const ScreenMap& map) const;
  // Paints the raster's ink white over the viewport (clipped to it); paper
  // leaves what is there, as a graph's lines do.
  void paint(Graph& gfx) const;

  // The line that says why the figure is not shown (empty when it is).
  const std::string& reason() const { return reason_; }
  // How many times Ghostscript ran for it.
  int renders() const { return renders_; }
  // Forgets the picture: the next refresh renders.
  void clear();

 private:
  bool madeFrom(const Document& doc) const;

  FigureGeometry geometry_;
  // The figure's bytes it shows: the document's graph block at a revision.
  const GraphBuffer* source_ = nullptr;
  uint64_t revision_ = 0;
  bool valid_ = false;  // the fields above describe a finished attempt
  bool ok_ = false;     // the attempt gave a raster
  // The raster, a byte a pixel: 15 for ink, 0 for paper (so that painting
  // is an or into the screen), and which rows hold any ink.
  std::vector<uint8_t> ink_;
  std::vector<uint8_t> rowInked_;
  std::string reason_;
  int renders_ = 0;
};

}  // namespace tl
