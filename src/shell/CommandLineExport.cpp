// The command-line export: the same reading as the editor's open, the same
// document the editor would save, the export made in memory and written
// under a temporary name beside the target, renamed over it only when whole.
#include "shell/CommandLineExport.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "graphin/DocumentReader.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "psout/Export.h"
#include "shell/DisplayStart.h"
#include "shell/FigureLoad.h"

namespace tl {

namespace {

// The graph file's document; false with a reason when it cannot be used.
bool loadGraph(const std::string& name, const PixelFrame& frame, Document& doc, std::string& error) {
  std::vector<uint8_t> bytes;
  switch (readWholeFile(name, kMaxGraphFile, bytes)) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::TooBig:
      error = "graph file '" + name + "' is too big - must be at most 4,194,304 bytes";
      return false;
    case ReadStatus::CannotOpen:
    case ReadStatus::IoError:
      error = "can't read graph file '" + name + "'";
      return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const ReadResult result = readDocument(text, name, frame, doc);
  if (!result.ok) {
    const FigureLoad figure = loadFigure(text, result.found, frame, doc);
    if (figure.ok) return true;
    if (figure.figure) {
      error = "can't use graph file '" + name + "': " + figure.reason;
      return false;
    }
    error = "can't use graph file '" + name + "': " + result.reason;
    return false;
  }
  return true;
}

}  // namespace

int exportFromCommandLine(const std::string& target, const std::optional<std::string>& graphFile, Adapter adapter,
                          std::string& error) {
  const std::optional<PixelFrame> frame = adapterPixelFrame(adapter);
  if (!frame) {
    error = "sorry - can't use this video adapter";
    return kExportFailed;
  }
  Document doc;
  if (graphFile) {
    if (!loadGraph(*graphFile, *frame, doc, error)) return kExportFailed;
  } else {
    clearDocument(doc, *frame);
  }

  const ExportFormat format = exportFormatFor(target);
  ExportResult made = exportBytes(doc, format);
  if (!made.ok) {
    error = made.reason;
    return kExportFailed;
  }
  SystemFileSystem fs;
  errno = 0;
  std::unique_ptr<OutputFile> out = fs.openWrite(target);
  if (!out) {
    error = "couldn't open file " + target + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
    return kExportFailed;
  }
  if (!writeExport(*out, made.bytes, target, error)) return kExportFailed;
  return kExportWritten;
}

}  // namespace tl
