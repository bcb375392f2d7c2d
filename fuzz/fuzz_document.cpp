// Fuzz target: arbitrary bytes read as a document, written, and read again,
// with no display, console or key in the way. Whatever the bytes, a
// document this program wrote opens again, and from then on a document read
// back from its own write holds the same graph block, labels (in their
// order), layout, copyblock, VG flag and texts. The last input byte
// picks the pixel frame (one per display mode), the unit of label positions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "document/LabelList.h"
#include "document/PixelFrame.h"
#include "graphin/DocumentReader.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"

namespace {

// The largest pixel coordinates of the graph area in each display mode:
// VGA, EGA, CGA, Hercules, AT&T.
constexpr int16_t kFrames[][2] = {{639, 463}, {639, 335}, {639, 191}, {719, 333}, {639, 383}};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_document: %s\n", what);
  std::abort();
}

std::string written(const tl::Document& doc) {
  tl::MemoryOutput out;
  const tl::WriteResult result = tl::writeDocument(doc, out);
  if (!result.ok) fail(("a write to memory failed: " + result.reason).c_str());
  return out.bytes();
}

// Reads bytes that this program wrote: they must open.
void readWritten(const std::string& bytes, const tl::PixelFrame& frame, tl::Document& doc) {
  const tl::ReadResult result = tl::readDocument(bytes, "written.ps", frame, doc);
  if (!result.ok) fail(("a written document does not open again: " + result.reason).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > tl::kMaxGraphFile + 16) return -1;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int16_t* f = kFrames[size == 0 ? 0 : data[size - 1] % std::size(kFrames)];
  const tl::PixelFrame frame = tl::makePixelFrame(f[0], f[1]);

  tl::Document first;
  if (!tl::readDocument(bytes, "graph.dat", frame, first).ok) return 0;
  const std::string once = written(first);
  // A document beyond the load limit cannot be opened by anyone.
  if (once.size() > tl::kMaxGraphFile) return 0;

  tl::Document second;
  readWritten(once, frame, second);
  const std::string twice = written(second);
  if (twice.size() > tl::kMaxGraphFile) return 0;

  tl::Document third;
  readWritten(twice, frame, third);
  // Everything must come back as it was: the graph block, the labels in
  // their order, layout, copyblock, frame, VG flag and texts.
  if (!tl::sameDocument(second, third)) fail("a document read back from its own write differs");
  return 0;
}
