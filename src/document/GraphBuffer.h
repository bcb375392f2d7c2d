// The loaded graph file in one block, with 1-based positions (position 0 is
// never a valid byte). bytes[1..file length] are the file; ten spare bytes
// follow, spaces (delimiters) as the fill leaves them.
//
// The block keeps one invariant the in-block fast readers (document/
// BodyReader.h, graphin/Scanner.h) rely on: the data ends at least eight
// bytes before the block's last byte, and the bytes behind the data's
// original end are spaces, except the two the LIPS end repair may write. So
// no run of token characters passes the block's end. Only fill() builds a
// block; the two ways the readers shorten or mend the data keep it, and
// check it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tl {

// Figure: the data is another program's PostScript (document/Figure.h),
// printed inside a wrapper and drawn by Ghostscript, never read as a body.
enum class GraphKind : uint8_t { OriginalLips = 0, MarksmithLips = 1, PostScript = 2, None = 3, Figure = 4 };

// A 1-based byte position in the block: wide enough for the largest file.
using GraphPos = uint32_t;
inline constexpr long kMaxGraphPos = 0xFFFFFFFF;

// A position worked in a wide local, stored back as a GraphPos: clamped to
// 0 .. kMaxGraphPos, never wrapped.
inline GraphPos storePos(long p) { return static_cast<GraphPos>(std::clamp<long>(p, 0, kMaxGraphPos)); }

// Where the sections of a graph lie (positions in the block; 0 or a
// section's limit where its marker is missing). Each start or end is the
// first non-delimiter behind its marker, except the end of a PostScript
// graph: one past the body's last byte, where the line of its "%EndGraph"
// starts (one past the data when it has none). A LIPS graph's end is the
// data length before the end repair.
struct GraphSections {
  GraphPos bodyStart = 1;
  GraphPos graphStart = 0, graphEnd = 0;
  GraphPos labelsStart = 0, labelsEnd = 0;
  GraphPos prologEnd = 0;
  GraphPos fontsStart = 0, fontsEnd = 0;
};

class GraphBuffer {
 public:
  static constexpr long kSpareBytes = 10;
  // The largest file a block holds: 4 MiB.
  static constexpr size_t kMaxData = 4194304;

  // The shared reading position of the graph readers (graphin/Scanner.h);
  // not content of the graph.
  GraphPos scanPos = 1;
  GraphPos tokenStart = 0;
  bool endOfData = false;

  // Takes a file's bytes (at most kMaxData; more are cut) as the loaded
  // data: positions 1 to the length, then the spare spaces. The sections are
  // reset, the kind is kept and the scan stands at 1.
  void fill(std::string_view file);
  // No graph: an empty block (lastPos 0) and default sections. clear keeps
  // the block's storage for the next fill, release frees it.
  void clear();
  void release();

  // Ends the data at length (at most the current data length).
  void cutData(long length);
  // Writes ",E;" behind position t, a position inside the data, and ends
  // the data there: every reader meets a harmless command at the end. The
  // stores may reach two bytes into the spare bytes.
  void endLipsDataAfter(long t);

  void setKind(GraphKind kind) { kind_ = kind; }
  // Takes the sections, each clamped to the block (0 .. lastPos).
  void setSections(const GraphSections& sections);
  void setBodyStart(long p);

  // Byte at position p, or 0 outside the block (1..lastPos): scans can never
  // read outside it.
  uint8_t at(long p) const { return (p >= 1 && p <= bufferSize_) ? bytes_[static_cast<size_t>(p)] : 0; }
  // The block: data()[1..lastPos()] are its bytes, data()[0] is 0.
  const uint8_t* data() const { return bytes_.data(); }
  // Last valid position of the block (0 when none).
  GraphPos lastPos() const { return bufferSize_; }
  bool loaded() const { return bufferSize_ != 0; }
  GraphPos dataLength() const { return dataLength_; }
  GraphKind kind() const { return kind_; }
  const GraphSections& sections() const { return sections_; }
  GraphPos bodyStart() const { return sections_.bodyStart; }
  GraphPos graphStart() const { return sections_.graphStart; }
  GraphPos graphEnd() const { return sections_.graphEnd; }
  GraphPos labelsStart() const { return sections_.labelsStart; }
  GraphPos labelsEnd() const { return sections_.labelsEnd; }
  GraphPos prologEnd() const { return sections_.prologEnd; }
  GraphPos fontsStart() const { return sections_.fontsStart; }
  GraphPos fontsEnd() const { return sections_.fontsEnd; }
  // Counts the changes of the data (each fill, clear, cut and repair): what
  // was made from the data still stands for it while the revision is the
  // same (the figure's screen picture). Not content.
  uint64_t revision() const { return revision_; }
  // The data as a view (positions 1..dataLength).
  std::string_view dataView() const {
    return {reinterpret_cast<const char*>(bytes_.data()) + (bytes_.empty() ? 0 : 1), dataLength_};
  }

 private:
  // Whether the block holds its invariant; every change checks it.
  bool holdsInvariant() const;
  void check() const;

  std::vector<uint8_t> bytes_;  // index 0 unused; size bufferSize_ + 1 when loaded
  GraphPos bufferSize_ = 0;     // file length + kSpareBytes; 0 = no graph loaded
  GraphPos dataLength_ = 0;
  GraphPos fileLength_ = 0;
  GraphKind kind_ = GraphKind::OriginalLips;
  GraphSections sections_;
  uint64_t revision_ = 0;
};

}  // namespace tl
