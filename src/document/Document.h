// The document: everything a saved file holds and nothing of the screen, the
// console or the platform. The graph's bytes with their kind and section
// positions, the page layout, the labels (unzoomed screen pixels of the
// display mode in frame, y down), the copyblock (page mils, y up), the
// viewgraph flag, and the texts written back as they were read: the font0
// definition line, the origin procedure and the trailer.
#pragma once
#include <string>

#include "document/Copyblock.h"
#include "document/GraphBuffer.h"
#include "document/LabelList.h"
#include "document/PageLayout.h"
#include "document/PixelFrame.h"

namespace tl {

struct Document {
  GraphBuffer graph;
  PageLayout layout;
  LabelList labels;
  Copyblock copyblock;
  PixelFrame frame;  // the unit of the labels' positions
  bool vgFormat = false;
  std::string fontLine;       // "/font0 ... def"; empty writes the default line
  std::string setoriginText;  // the origin procedure, "/setorigin { ... } def"
  std::string trailerText;    // from "showpage grestore" to the end-of-job byte
};

}  // namespace tl
