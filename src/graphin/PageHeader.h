// Page placement from a PostScript graph's header: origin procedure, bounding
// box, data end and section markers, read from the graph alone.
#pragma once
#include <string>

namespace tl {

struct Document;
struct PageLayout;

// Reads the header of the PostScript graph in doc.graph into doc: origin
// procedure and origin, bounding box, the data cut at the final "showpage",
// the section positions and the viewgraph flag. The scan position is left
// where it was.
void readPageHeader(Document& doc);
// Origin parse of an origin procedure text; false (default origin set) on failure.
bool parseOrigin(const std::string& text, PageLayout& layout);
// Bounding box from a "%%BoundingBox:" value line; false (default box) on failure.
bool parseBoundingBoxLine(const std::string& line, PageLayout& layout);

}  // namespace tl
