// Page placement from a PostScript graph's header: origin procedure, bounding
// box, data end and section markers.
#pragma once
#include <string>

namespace tl {

struct Session;
struct PageLayout;

void readPageHeader(Session& s);
// Origin parse of an origin procedure text; false (default origin set) on failure.
bool parseOrigin(const std::string& text, PageLayout& layout);
// Bounding box from a "%%BoundingBox:" value line; false (default box) on failure.
bool parseBoundingBoxLine(const std::string& line, PageLayout& layout);

}  // namespace tl
