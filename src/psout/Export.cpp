// Export formats: the document written into memory, turned into EPS by a
// few line edits, and handed to Ghostscript for PDF (pdfwrite, every font
// embedded) and PNG (png16m at 300 pixels per inch, antialiased, on white).
// Both Ghostscript devices crop the page to the EPS bounding box. A result
// that is empty or cut off counts as a failure, whatever Ghostscript's exit
// status said.
#include "psout/Export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "document/Document.h"
#include "document/Figure.h"
#include "platform/Ghostscript.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"

namespace tl {

namespace {

// In epsOf this line replaces the written document's first line; that line's own ending is kept.
constexpr std::string_view kEpsFirstLine = "%!PS-Adobe-3.0 EPSF-3.0";
// The setup's job settings: an EPS file must not change the job's state.
constexpr std::array<std::string_view, 3> kJobSettingLines = {
    "statusdict dup",
    "/waittimeout 10 put",
    "/jobname (TAGLINER) put",
};
// Byte 4, which ends a printer's job. In epsOf it is removed from trailer lines.
constexpr char kEndOfJob = '\x04';
// A figure's section: its comment line announces the length of the bytes
// that follow the wrapper's begin line.
constexpr std::string_view kFigureWord = kFigureCommentWord;
// The bytes that follow this exact line are copied by count, not by line.
constexpr std::string_view kFigureBeginLine = "%%BeginDocument: figure";

// Only the name's letters are folded to lower case, so ext must be given in lower case. For
// example, "Graph.PDF" ends in ".PDF", which folds to ".pdf" and matches.
bool endsWithInsensitive(std::string_view name, std::string_view ext) {
  if (name.size() < ext.size()) return false;
  std::string_view tail = name.substr(name.size() - ext.size());
  for (size_t i = 0; i < ext.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ext[i]) return false;
  }
  return true;
}

// This strips any run of CR and LF bytes, so LF and CR LF endings compare alike.
std::string_view withoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The LENGTH of "%TaglinerFigure: SOURCE LENGTH ..."; 0 when unreadable.
size_t announcedLength(std::string_view line) {
  // The search starts one byte past the word, so the space right after it is passed over. The
  // space found is the one after SOURCE.
  size_t at = line.find(' ', kFigureWord.size() + 1);
  if (at == std::string_view::npos) return 0;
  ++at;
  size_t n = 0;
  const auto r = std::from_chars(line.data() + at, line.data() + line.size(), n);
  // No digits, or a number too large for size_t, gives 0. epsOf then copies none of the figure's
  // bytes by count.
  return r.ec == std::errc() ? n : 0;
}

// A setting line is dropped only when its text, without the line ending, matches exactly.
bool isJobSetting(std::string_view line) {
  for (std::string_view s : kJobSettingLines)
    if (withoutLineEnd(line) == s) return true;
  return false;
}

bool looksLikePdf(const std::string& b) {
  // "%%EOF" must lie within the last 64 bytes. A PDF that Ghostscript cut off short lacks it near
  // the end.
  if (b.compare(0, 5, "%PDF-") != 0) return false;
  const size_t eof = b.rfind("%%EOF");
  return eof != std::string::npos && b.size() - eof < 64;
}

bool looksLikePng(const std::string& b) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  // The last 12 bytes are the empty IEND chunk with its CRC, so a truncated image fails this test.
  if (b.size() < sizeof kSignature + sizeof kEnd) return false;
  return b.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) == 0 &&
         b.compare(b.size() - 12, 12, reinterpret_cast<const char*>(kEnd), 12) == 0;
}

std::vector<std::string> ghostscriptArguments(ExportFormat format) {
  // "-sOutputFile=-" sends Ghostscript's result to its standard output, which comes back as the
  // job's output.
  if (format == ExportFormat::Pdf)
    return {"-sDEVICE=pdfwrite", "-dPDFSETTINGS=/prepress", "-dEmbedAllFonts=true", "-dAutoRotatePages=/None",
            "-dEPSCrop", "-sOutputFile=-"};
  return {"-sDEVICE=png16m", "-r" + std::to_string(kPngResolution), "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4",
          "-dEPSCrop", "-sOutputFile=-"};
}

}  // namespace

// Each extension is tested only at the end of the name, so "a.pdf.bak" exports PostScript.
ExportFormat exportFormatFor(std::string_view fileName) {
  if (endsWithInsensitive(fileName, ".pdf")) return ExportFormat::Pdf;
  if (endsWithInsensitive(fileName, ".eps")) return ExportFormat::Eps;
  if (endsWithInsensitive(fileName, ".png")) return ExportFormat::Png;
  return ExportFormat::PostScript;
}

// A value outside the enum leaves the switch as well and is named PostScript.
std::string_view formatName(ExportFormat format) {
  switch (format) {
    case ExportFormat::Eps: return "EPS";
    case ExportFormat::Pdf: return "PDF";
    case ExportFormat::Png: return "PNG";
    case ExportFormat::PostScript: break;
  }
  return "PostScript";
}

// For example, "maps/a.lips" gives "maps/a.pdf", while "v1.2/graph" has its only dot in the
// directory and gives "v1.2/graph.pdf".
std::string defaultExportName(const std::string& graphFile) {
  if (graphFile.empty()) return "graph.pdf";
  const size_t slash = graphFile.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = graphFile.rfind('.');
  // A dot that starts the name (a hidden file) is no extension.
  if (dot != std::string::npos && dot > base) return graphFile.substr(0, dot) + ".pdf";
  return graphFile + ".pdf";
}

// The loop walks the document one line at a time, each line keeping its ending. The setup and
// trailer flags decide which lines are dropped or edited.
std::string epsOf(std::string_view document) {
  std::string eps;
  eps.reserve(document.size() + 16);
  bool first = true, inSetup = false, inTrailer = false;
  size_t figureLength = 0;  // announced by a figure's comment line
  size_t start = 0;
  while (start < document.size()) {
    size_t end = document.find('\n', start);
    end = end == std::string_view::npos ? document.size() : end + 1;
    const std::string_view line = document.substr(start, end - start);
    start = end;
    const std::string_view bare = withoutLineEnd(line);
    const std::string_view ending = line.substr(bare.size());
    if (first) {
      first = false;
      eps.append(kEpsFirstLine);
      eps.append(ending.empty() ? std::string_view("\r\n") : ending);
      continue;
    }
    // The length is remembered until the next begin line, which uses it once and then clears it.
    if (bare.substr(0, kFigureWord.size()) == kFigureWord) figureLength = announcedLength(bare);
    if (bare == kFigureBeginLine) {
      // A figure's own bytes go through untouched, whatever lines they hold.
      eps.append(line);
      // The count is held to the bytes that remain, so a short figure ends the copy at the
      // document's end. Lines inside it never reach the setup or trailer tests.
      const size_t n = std::min(figureLength, document.size() - start);
      eps.append(document.substr(start, n));
      start += n;
      figureLength = 0;
      continue;
    }
    if (bare == "%%BeginSetup") inSetup = true;
    if (bare == "%%EndSetup") inSetup = false;
    if (bare == "%%Trailer") inTrailer = true;
    if (inSetup && isJobSetting(line)) continue;
    // Within the trailer, byte 4 is removed from a line. A line that held nothing else is left out
    // entirely.
    if (inTrailer && bare.find(kEndOfJob) != std::string_view::npos) {
      std::string kept;
      for (char c : bare)
        if (c != kEndOfJob) kept += c;
      if (!kept.empty()) {
        eps += kept;
        eps.append(ending);
      }
      continue;
    }
    eps.append(line);
  }
  // This guarantees that "%%EOF" starts its own line even when the last line had no ending.
  if (!eps.empty() && eps.back() != '\n') eps.append("\r\n");
  eps.append("%%EOF\r\n");
  return eps;
}

ExportResult exportBytes(const Document& doc, ExportFormat format, std::chrono::milliseconds timeLimit) {
  ExportResult result;
  MemoryOutput memory;
  const WriteResult written = writeDocument(doc, memory);
  if (!written.ok) {
    result.reason = written.reason;
    return result;
  }
  // PostScript is the written bytes unchanged. EPS is a text edit of them, with no Ghostscript
  // run.
  if (format == ExportFormat::PostScript) {
    result.ok = true;
    result.bytes = std::move(memory.bytes());
    return result;
  }
  std::string eps = epsOf(memory.bytes());
  if (format == ExportFormat::Eps) {
    result.ok = true;
    result.bytes = std::move(eps);
    return result;
  }
  const std::string what = std::string(formatName(format)) + " export";
  // With -dEPSCrop an empty bounding box would leave nothing to render, so this fails before
  // Ghostscript runs.
  if (doc.layout.bboxWidth <= 0 || doc.layout.bboxHeight <= 0) {
    result.reason = what + " failed: the bounding box is empty";
    return result;
  }
  GhostscriptJob job;
  job.arguments = ghostscriptArguments(format);
  job.input = eps;
  job.timeLimit = timeLimit;
  GhostscriptResult gs = runGhostscript(job);
  if (!gs.ok()) {
    result.reason = ghostscriptFailureLine(gs, what, timeLimit);
    return result;
  }
  // A zero exit status is not enough on its own: the output must also begin and end as a whole
  // file of the format.
  const bool whole = format == ExportFormat::Pdf ? looksLikePdf(gs.output) : looksLikePng(gs.output);
  if (!whole) {
    result.reason = what + " failed: " + (gs.message.empty() ? std::string("Ghostscript gave no complete file")
                                                             : gs.message);
    return result;
  }
  result.ok = true;
  result.bytes = std::move(gs.output);
  return result;
}

bool writeExport(OutputFile& out, std::string_view bytes, const std::string& name, std::string& reason) {
  out.write(bytes);
  // After a failed write the output is abandoned, so the target keeps its old content. A failed
  // close gives the same reason without abandoning.
  if (!out.ok()) {
    out.abandon();
    reason = "couldn't finish writing file " + name;
    return false;
  }
  if (!out.close()) {
    reason = "couldn't finish writing file " + name;
    return false;
  }
  return true;
}

}  // namespace tl
