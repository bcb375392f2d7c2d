// Recognising a figure file (a plot from another program: EPS, one-page
// PostScript, a DOS EPS file's PostScript section, or a PDF file) and
// reading what its text says about it: the bounding box of its comments,
// and what Ghostscript reports when it measures or describes the file. The
// runs themselves are made by the caller; here are the programs fed to them
// and the reading of their reports. Nothing here runs anything.
//
// Units: the figure's own PostScript points (y up).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "document/Figure.h"
#include "graphin/DocumentReader.h"

namespace tl {

// A figure file as recognised from its first bytes.
struct FigureFile {
  bool figure = false;
  FigureSource source = FigureSource::Eps;
  // EPS and PostScript: the PostScript to embed (a DOS EPS file's
  // PostScript section, else the whole file); PDF: the whole file.
  std::string_view bytes;
};

// Whether the bytes that the document reader turned away as `found` are a
// figure: PostScript without either mark (EPS when its first line names
// EPSF), a DOS EPS file (binary header C5 D0 D3 C6 and a PostScript section
// within the file) or a PDF file (first bytes "%PDF-").
FigureFile recogniseFigure(std::string_view bytes, GraphFound found);

// The box of the figure's comments: "%%HiResBoundingBox:" when it is there
// and valid, else "%%BoundingBox:" of the header; "(atend)" takes the last
// such comment of the file. False when there is none or it is empty.
bool commentBoundingBox(std::string_view ps, PointBox& box);

// The program that Ghostscript's bbox device runs to measure a figure: its
// PostScript drawn once inside the inclusion wrapper, point for point and
// moved by kMeasureOffset points on a large page, every showpage counted and
// the count printed ("%%TaglinerPages: N") before the page is shown.
inline constexpr double kMeasureOffset = 7200;
std::string inkMeasureProgram(std::string_view ps);
// The bbox device's options for that run.
std::vector<std::string> inkMeasureArguments();

struct InkMeasure {
  bool ok = false;     // the report was read
  bool inked = false;  // the figure puts ink on the page
  PointBox ink;        // where, in the figure's own points
  int pages = 0;       // how often the figure called showpage
};
// Reads the bbox device's report (Ghostscript's standard error).
InkMeasure readInkMeasure(std::string_view report);

// What Ghostscript's PDF information run says of a PDF file's first page.
struct PdfFirstPage {
  int pages = -1;  // -1: the report gave no count
  bool hasMediaBox = false, hasCropBox = false;
  PointBox mediaBox, cropBox;
  int rotate = 0;
};
std::vector<std::string> pdfInfoArguments();
PdfFirstPage readPdfInfo(std::string_view report);
// The size of the page as eps2write draws it with the crop box: the crop
// box within the media box, turned when the page is rotated by 90 or 270
// degrees, its lower-left corner at 0 0.
PointBox pdfPageBox(const PdfFirstPage& page);
// eps2write's options: the first page, cut to its crop box, as EPS.
std::vector<std::string> pdfToEpsArguments();

}  // namespace tl
