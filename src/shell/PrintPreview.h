// F3 of the extras menu: the print preview. The document as the save would
// write it, rendered by Ghostscript over the graph area at the present zoom
// and viewpoint; any key returns to the editor's picture.
#pragma once

namespace tl {

struct Session;

inline constexpr const char* kPreviewLegend = "F3 preview (the page as it will print)";
inline constexpr const char* kPreviewShown = "print preview: the page as it will print - press any key to return";

// Shows the preview until a key is pressed, then repaints: true. Without
// Ghostscript, or when it fails or takes too long, one console line says so
// and nothing changes: false.
bool printPreview(Session& s);

}  // namespace tl
