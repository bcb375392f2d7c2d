// The document: everything a saved file holds and nothing of the screen, the
// console or the platform. The graph's bytes with their kind and section
// positions, the page layout, the labels (unzoomed screen pixels of the
// display mode in frame, y down), the copyblock (page mils, y up), the
// viewgraph flag, and the texts written back as they were read: the font0
// definition line, the origin procedure and the trailer.
#pragma once
#include <string>

#include "document/Copyblock.h"
#include "document/Figure.h"
#include "document/GraphBuffer.h"
#include "document/LabelList.h"
#include "document/PageLayout.h"
#include "document/PixelFrame.h"

namespace tl {

inline constexpr const char* kDefaultFontLine = "/font0 /Helvetica-Bold findfont 181 scalefont def";
// "showpage grestore " CR LF "restore" CR LF "%%Trailer" CR LF and the end-of-job byte 4.
inline constexpr const char* kTrailerText = "showpage grestore \r\nrestore\r\n%%Trailer\r\n\x04";
// The landscape origin procedure, three lines joined by CR LF (191 characters).
inline constexpr const char* kDefaultSetoriginText =
    "/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\r\n"
    "             90 rotate                      % landscape\r\n"
    "             0 0 m  } def                   % move to new origin";

struct Document {
  GraphBuffer graph;
  Figure figure;  // what the graph is when its kind is Figure
  PageLayout layout;
  LabelList labels;
  Copyblock copyblock;
  PixelFrame frame;  // the unit of the labels' positions
  bool vgFormat = false;
  std::string fontLine;       // "/font0 ... def"; empty writes the default line
  std::string setoriginText;  // the origin procedure, "/setorigin { ... } def"
  std::string trailerText;    // from "showpage grestore" to the end-of-job byte
};

// The document of no graph, its labels in frame: no bytes (kind None), the
// default layout, copyblock and texts, no labels, VG off. The graph block
// keeps its storage for the next read.
void clearDocument(Document& doc, const PixelFrame& frame);

// Whether two documents hold the same content: the graph block byte for byte
// with its kind and section positions, layout, copyblock, frame, VG flag,
// texts and the labels in list order. The scanner's position in the graph
// and the labels' links are not content.
bool sameDocument(const Document& a, const Document& b);

}  // namespace tl
