// Loading a figure: the PostScript measured by Ghostscript's bbox device
// inside the same wrapper the printout puts around it (its ink, and how
// often it shows a page), its size from its box comments or else from its
// ink; a PDF file described first (pages, media and crop box, rotation) and
// its first page turned into EPS by eps2write. Sizes in the figure's points.
#include "shell/FigureLoad.h"

#include <cmath>
#include <vector>

#include "document/Document.h"
#include "graphin/FigureReader.h"
#include "platform/Ghostscript.h"

namespace tl {

namespace {

// Ghostscript's first line of message, kept short enough for the console.
constexpr size_t kMaxMessage = 40;

std::string shortMessage(const GhostscriptResult& r) {
  std::string m = r.message;
  if (m.empty()) m = "status " + std::to_string(r.exitStatus);
  if (m.size() > kMaxMessage) m = m.substr(0, kMaxMessage - 3) + "...";
  return m;
}

// Why a run failed, in the load line's words; empty when it finished.
std::string runFailure(const GhostscriptResult& r, std::string_view doing, std::chrono::milliseconds limit) {
  switch (r.outcome) {
    case GhostscriptOutcome::Finished:
      return {};
    case GhostscriptOutcome::NotFound:
      return "a figure needs Ghostscript (gs)";
    case GhostscriptOutcome::TimedOut:
      return "Ghostscript took longer than " + std::to_string((limit.count() + 999) / 1000) + " seconds";
    case GhostscriptOutcome::CouldNotRun:
      return "Ghostscript could not be started";
    case GhostscriptOutcome::Failed:
      break;
  }
  return "Ghostscript can't " + std::string(doing) + " it (" + shortMessage(r) + ")";
}

GhostscriptResult run(std::vector<std::string> arguments, std::string_view input, std::chrono::milliseconds limit) {
  GhostscriptJob job;
  job.arguments = std::move(arguments);
  job.input = input;
  job.timeLimit = limit;
  return runGhostscript(job);
}

std::string tooBig() { return "it's too big - must be at most 3,145,728 bytes"; }

FigureLoad refused(FigureLoad load, std::string reason) {
  load.ok = false;
  load.reason = std::move(reason);
  return load;
}

// Measures the PostScript and fills the figure's ink and, when it has none,
// its box; the reason when it cannot be used.
std::string measure(std::string_view ps, bool boxKnown, Figure& f, std::chrono::milliseconds limit) {
  if (ps.size() > kMaxFigureBytes) return tooBig();
  const GhostscriptResult r = run(inkMeasureArguments(), inkMeasureProgram(ps), limit);
  if (!r.ok()) return runFailure(r, "draw", limit);
  const InkMeasure m = readInkMeasure(r.errors);
  if (!m.ok) return "Ghostscript can't draw it";
  if (m.pages > 1) return "it has " + std::to_string(m.pages) + " pages";
  f.ink = m.ink;
  if (!boxKnown) {
    if (!m.inked) return "it draws nothing and gives no size";
    f.box = m.ink;
  }
  return {};
}

}  // namespace

FigureLoad loadFigure(std::string_view bytes, GraphFound found, const PixelFrame& frame, Document& doc,
                      std::chrono::milliseconds timeLimit) {
  const FigureFile file = recogniseFigure(bytes, found);
  FigureLoad load;
  if (!file.figure) return load;
  load.figure = true;
  load.fileKind = file.source == FigureSource::Pdf ? "PDF" : "PostScript";
  clearDocument(doc, frame);

  Figure f;
  f.source = file.source;
  std::string converted;
  std::string_view ps = file.bytes;
  if (file.source == FigureSource::Pdf) {
    const GhostscriptResult info = run(pdfInfoArguments(), file.bytes, timeLimit);
    if (!info.ok()) return refused(load, runFailure(info, "read", timeLimit));
    const PdfFirstPage page = readPdfInfo(info.errors);
    if (page.pages == 0) return refused(load, "it has no pages");
    if (page.pages < 0 || !page.hasMediaBox) return refused(load, "Ghostscript can't read it");
    f.box = pdfPageBox(page);
    if (f.box.width() <= 0 || f.box.height() <= 0) return refused(load, "its first page is empty");
    GhostscriptResult eps = run(pdfToEpsArguments(), file.bytes, timeLimit);
    if (!eps.ok()) return refused(load, runFailure(eps, "convert", timeLimit));
    if (eps.output.compare(0, 5, "%!PS-") != 0) return refused(load, "Ghostscript can't convert it");
    converted = std::move(eps.output);
    ps = converted;
    load.what = page.pages == 1 ? "a figure" : "a figure (page 1 of " + std::to_string(page.pages) + ")";
  } else {
    load.what = file.source == FigureSource::Eps ? "an EPS figure" : "a PostScript figure";
  }
  const bool boxKnown = file.source == FigureSource::Pdf || commentBoundingBox(ps, f.box);
  const std::string problem = measure(ps, boxKnown, f, timeLimit);
  if (!problem.empty()) return refused(load, problem);

  // Thousandths of a point are finer than any device: the record's
  // numbers stay short in the written comment line.
  for (double* v : {&f.box.left, &f.box.bottom, &f.box.right, &f.box.top, &f.ink.left, &f.ink.bottom, &f.ink.right,
                    &f.ink.top})
    *v = std::round(*v * 1000) / 1000;
  doc.graph.fill(ps);
  doc.graph.setKind(GraphKind::Figure);
  doc.figure = f;
  placeFigure(doc.figure, doc.layout, doc.copyblock);
  load.ok = true;
  return load;
}

}  // namespace tl
