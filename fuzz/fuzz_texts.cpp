// Fuzz target: a document with random label texts, written, reopened and
// written again. The input bytes choose the graph (none, a LIPS body or a
// PostScript graph, each with a text of the input in it), the pixel frame,
// the VG flag and the labels: text (any bytes, up to 80), position (within
// the room a label can be moved in), size (1 to 60 points), font style,
// background and direction. Whatever the texts hold, the
// document read back has the same labels (but those without text) in the
// same order and the same VG state, writes the same bytes again, and a second reading gives the same
// document.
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

// The largest pixel coordinates of the graph area in each display mode.
constexpr int16_t kFrames[][2] = {{639, 463}, {639, 335}, {639, 191}, {719, 333}, {639, 383}};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_texts: %s\n", what);
  std::abort();
}

// The input as a stream of bytes; 0 once it is used up.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  uint16_t word() { return static_cast<uint16_t>(byte() << 8 | byte()); }
  std::string text(size_t limit) {
    const size_t length = byte() % (limit + 1);
    std::string t;
    while (t.size() < length && at < size) t.push_back(static_cast<char>(byte()));
    return t;
  }
};

std::string written(const tl::Document& doc) {
  tl::MemoryOutput out;
  const tl::WriteResult result = tl::writeDocument(doc, out);
  if (!result.ok) fail(("a write to memory failed: " + result.reason).c_str());
  return out.bytes();
}

void readWritten(const std::string& bytes, const tl::PixelFrame& frame, tl::Document& doc) {
  const tl::ReadResult result = tl::readDocument(bytes, "written.ps", frame, doc);
  if (!result.ok) fail(("a written document does not open again: " + result.reason).c_str());
}

// A graph holding text: a LIPS body with it as a TEXT, or a plotting
// program's PostScript graph with it in a string (parentheses and
// backslashes escaped, every other byte raw, as such a program writes it).
std::string graphFile(int kind, std::string_view text) {
  if (kind == 1) {
    std::string quoted;
    for (const char c : text) quoted += c == '"' ? '\'' : c;
    return "(O] 1 DAM\r\nMAP 300 907 DAP 600 907 TEXT\"" + quoted + "\" EXIT\r\n";
  }
  std::string escaped;
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n/m {moveto} def\r\n%%EndProlog\r\n%StartGraph\r\n"
         "100 200 m\r\n(" + escaped + ") show\r\n%EndGraph\r\nshowpage\r\nrestore\r\n";
}

// The labels of b are those of a, in order; a label without text (a
// group with nothing to print) is not read back.
bool sameLabels(const tl::Document& a, const tl::Document& b) {
  const tl::Label* x = a.labels.head;
  const tl::Label* y = b.labels.head;
  auto skipEmpty = [](const tl::Label*& l) {
    while (l && l->text.empty()) l = l->next;
  };
  for (skipEmpty(x); x && y; x = x->next, y = y->next, skipEmpty(x))
    if (x->text != y->text || x->pointSize != y->pointSize || x->fontStyle != y->fontStyle ||
        x->background != y->background || x->direction != y->direction)
      return false;
  return !x && !y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const int16_t* f = kFrames[in.byte() % std::size(kFrames)];
  const tl::PixelFrame frame = tl::makePixelFrame(f[0], f[1]);
  const uint8_t flags = in.byte();
  const int graphKind = flags % 3;  // none, LIPS, PostScript

  tl::Document first;
  const std::string graphText = in.text(60);
  if (graphKind == 0)
    tl::clearDocument(first, frame);
  else if (!tl::readDocument(graphFile(graphKind, graphText), "graph.dat", frame, first).ok)
    fail("a generated graph does not open");
  first.vgFormat = (flags & 4) != 0;

  // The labels, the oldest first (each new one goes to the head).
  const int count = in.byte() % 9;
  for (int i = 0; i < count; ++i) {
    tl::Label* l = tl::insertLabel(first.labels);
    l->text = in.text(tl::kMaxText);
    // Where a label can be moved to: right of and below the screen's first
    // pixel, up to about one screen past its far edges.
    l->x = static_cast<uint16_t>(1 + in.word() % (2 * f[0]));
    l->y = static_cast<uint16_t>(1 + in.word() % (2 * f[1]));
    l->pointSize = static_cast<int16_t>(1 + in.byte() % 60);
    const uint8_t style = in.byte();
    l->fontStyle = static_cast<uint8_t>(style % 6);
    l->background = (style >> 3) & 1;
    l->direction = (style >> 4) & 1;
  }

  std::string once = written(first);
  tl::Document second;
  readWritten(once, frame, second);
  if (!sameLabels(first, second)) fail("the labels read back differ from the labels written");
  if (second.vgFormat != first.vgFormat) fail("the VG state read back differs");
  bool emptyLabel = false;
  for (const tl::Label* l = first.labels.head; l; l = l->next) emptyLabel = emptyLabel || l->text.empty();
  if (emptyLabel) {
    // The file still holds the groups without text: compare from the next round on.
    once = written(second);
    readWritten(once, frame, second);
  }
  const std::string twice = written(second);
  if (twice != once) fail("a reopened document writes different bytes");
  tl::Document third;
  readWritten(twice, frame, third);
  if (!tl::sameDocument(second, third)) fail("a document read back from its own write differs");
  return 0;
}
