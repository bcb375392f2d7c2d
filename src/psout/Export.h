// Exporting a document: the PostScript document that the save writes, an
// EPS file (the same document as Encapsulated PostScript), a PDF or a PNG
// (both made from the EPS by Ghostscript, cropped to its bounding box). The
// format follows from the file name's extension. Nothing here talks to the
// user; the results carry one line saying what went wrong.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

struct Document;
class OutputFile;

enum class ExportFormat : uint8_t { PostScript, Eps, Pdf, Png };

// ".pdf", ".eps", ".png" (any case) choose those; any other name PostScript.
ExportFormat exportFormatFor(std::string_view fileName);
// "PostScript", "EPS", "PDF", "PNG".
std::string_view formatName(ExportFormat format);
// The export's default file name: the graph file's name with ".pdf" in place
// of its extension, or "graph.pdf" without a graph file.
std::string defaultExportName(const std::string& graphFile);

// The written document as EPS: "%!PS-Adobe-3.0 EPSF-3.0" first, the same
// bounding box, no job settings (statusdict) and no end-of-job byte, with
// "%%EOF" last. Everything else is unchanged, so the file opens again with
// its labels.
std::string epsOf(std::string_view document);

// PNG exports are rendered at this resolution (pixels per inch).
inline constexpr int kPngResolution = 300;
// A Ghostscript run of an export is stopped after this long.
inline constexpr std::chrono::milliseconds kExportTimeLimit{60000};

struct ExportResult {
  bool ok = false;
  std::string bytes;   // the file's content when ok
  std::string reason;  // one line when not ok
};

// The file's content in the format; PDF and PNG run Ghostscript.
ExportResult exportBytes(const Document& doc, ExportFormat format,
                         std::chrono::milliseconds timeLimit = kExportTimeLimit);

// Writes bytes into out and closes it (a regular file is renamed over its
// target only then); on failure out is abandoned and the old file stays.
// False with a reason when the bytes are not all in the file.
bool writeExport(OutputFile& out, std::string_view bytes, const std::string& name, std::string& reason);

}  // namespace tl
