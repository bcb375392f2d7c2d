// The graph section of a file this program wrote around a figure: the
// comment line "%TaglinerFigure: SOURCE LENGTH ..." that opens it gives the
// figure's record and the length of its bytes, which follow the wrapper's
// "%%BeginDocument: figure" line. The bytes are taken by that length, so
// nothing they contain (markers, showpage, end-of-job bytes) is read as part
// of the document around them.
#pragma once
#include <cstddef>

#include "document/Figure.h"
#include "document/GraphBuffer.h"

namespace tl {

struct Document;

struct FigureSection {
  bool present = false;
  Figure figure;
  GraphPos from = 0;  // the first byte of the figure
  size_t length = 0;
};

// After the header reader: when the graph section opens with a figure's
// comment line and the bytes it announces lie within the data, finds them and
// moves the sections behind them (graph end, labels, the bar's mark) to
// markers that stand after the figure.
FigureSection readFigureSection(Document& doc);

// Makes the figure the document's graph: its bytes become the block's data
// (kind Figure) and its record the document's figure.
void takeFigure(Document& doc, const FigureSection& section);

}  // namespace tl
