// A figure: a plot made by another program (an EPS file, a one-page
// PostScript file, or a PDF page turned into EPS) that stands where a graph
// stands, under the labels. Its PostScript is the graph block's data (kind
// Figure) and is printed byte for byte inside an inclusion wrapper; this
// record holds what is known about it.
//
// Units: the figure's own PostScript points (its bounding box, y up), and
// the graph frame's mils, where the wrapper puts the box's lower-left
// corner and scales the points.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

struct PageLayout;
struct Copyblock;

enum class FigureSource : uint8_t { Eps = 0, PostScript = 1, Pdf = 2 };

// A box in the figure's own points.
struct PointBox {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

struct Figure {
  FigureSource source = FigureSource::Eps;
  PointBox box;  // the size it takes on the sheet (the bounding box)
  PointBox ink;  // where it puts ink, within box
  // Placement in the graph frame: the box's lower-left corner at (frameX,
  // frameY) mils, each point of the figure scale x 1000/72 mils.
  double frameX = 0, frameY = 0;
  double scale = 1;
};

// Page mils per figure point at scale 1.
inline constexpr double kMilsPerPoint = 1000.0 / 72.0;

// The PostScript that goes before the figure's bytes in the graph section
// (whose user space is the graph frame in mils) and the one that goes after
// them: the usual inclusion wrapper. It saves the state, makes the
// operators an included EPS must not run harmless (showpage, copypage,
// erasepage, setpagedevice, initgraphics, initmatrix, initclip), resets the
// graphics state, places and scales the box, and restores it all afterwards
// whatever the figure left on the stacks. Lines end with CR LF; the bytes
// lie between "%%BeginDocument: figure" and "%%EndDocument" lines, and
// figureEnd starts with a line end when the figure's bytes do not end in one.
std::string figureBegin(const Figure& f);
// beforeRestore (lines ending in line ends) runs after the stacks are
// cleaned and before the state is restored: a measuring program reads there
// what the figure left in userdict.
std::string figureEnd(std::string_view bytes, std::string_view beforeRestore = {});

// Places a figure whose box is known as a graph is placed: at its own size
// (shrunk to the graph area, 10 x 8 inches, when larger), centred in the
// graph area and on the letter sheet, landscape when wider than tall. Sets
// the figure's scale and frame position, the layout (rotation, origin and
// the page's bounding box) and the copyblock (the box in mils).
void placeFigure(Figure& f, PageLayout& layout, Copyblock& copyblock);

// The comment line that opens a figure's graph section and lets the reader
// take the figure back: "%TaglinerFigure: SOURCE LENGTH" and the box, the ink
// box, the frame position and the scale (SOURCE eps, ps or pdf; LENGTH the
// bytes between the wrapper's "%%BeginDocument: figure" line and its end).
inline constexpr const char* kFigureCommentWord = "%TaglinerFigure:";
std::string figureComment(const Figure& f, size_t length);

bool sameFigure(const Figure& a, const Figure& b);

}  // namespace tl
