// Reading a graph file's bytes into a Document: kind, header, copyblock and
// labels, with nothing said to the user; the result tells the caller what the
// file was, or why it cannot be used.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "document/GraphBuffer.h"

namespace tl {

struct Document;
struct PixelFrame;

constexpr uint32_t kMaxGraphFile = GraphBuffer::kMaxData;

// What the bytes turned out to be.
enum class GraphFound : uint8_t {
  TaglinerPostScript,  // PostScript marked TAGLINER: a file this program wrote
  GraphPostScript,     // PostScript marked GRAPH: the plotting program's own
  UnmarkedPostScript,  // PostScript with neither mark: refused
  MarksmithLips,       // LIPS whose mode word is DTF
  OrreryLips,          // LIPS whose mode word is DAM
  OtherLips,           // LIPS with another mode word, read as an original graph
  NotAGraph,           // neither LIPS nor PostScript: refused
  TooBig,              // more than kMaxGraphFile bytes: refused
};

struct ReadResult {
  GraphFound found = GraphFound::NotAGraph;
  bool ok = false;     // a graph was read; when false doc is the document of no graph
  std::string reason;  // why the file was refused; empty when ok
};

// Reads bytes, the whole file named name, into doc, replacing everything it
// held; label positions become unzoomed pixels of frame. An empty name stands
// for no file: the copyblock is then the standard frame. The same bytes,
// name and frame always give the same document.
ReadResult readDocument(std::string_view bytes, const std::string& name, const PixelFrame& frame, Document& doc);

}  // namespace tl
