// Loading a figure (a plot from another program: EPS, one-page PostScript, a
// DOS EPS file's PostScript or the first page of a PDF file) as the graph of
// a document. Ghostscript measures it (its ink box and its pages, and its
// size when it gives none) and turns a PDF page into EPS; without it no
// figure can be shown, so none is taken. Nothing here talks to the user:
// the result carries the words the open and the command line use.
#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "document/Figure.h"
#include "graphin/DocumentReader.h"

namespace tl {

struct Document;
struct PixelFrame;

// A figure's PostScript (for a PDF the EPS made of its page) may be this
// large, so that the document around it stays within what a graph file may
// be and opens again.
inline constexpr size_t kMaxFigureBytes = 3 * 1024 * 1024;
// Each Ghostscript run of a load is stopped after this long.
inline constexpr std::chrono::milliseconds kFigureLoadTimeLimit{30000};

struct FigureLoad {
  bool figure = false;   // the bytes are a figure file, taken or not
  bool ok = false;       // taken: the document holds it
  std::string fileKind;  // "PostScript" or "PDF"
  std::string what;      // when ok: "an EPS figure", "a PostScript figure", "a figure (page 1 of 3)"
  std::string reason;    // when refused: why, e.g. "it has 2 pages"
};

// When the bytes the document reader turned away as `found` are a figure
// file, reads it into doc (replacing everything it held, placed as a graph
// is placed) or says why not; doc is the document of no graph then. Bytes
// that are no figure file leave doc alone and give figure false.
FigureLoad loadFigure(std::string_view bytes, GraphFound found, const PixelFrame& frame, Document& doc,
                      std::chrono::milliseconds timeLimit = kFigureLoadTimeLimit);

}  // namespace tl
