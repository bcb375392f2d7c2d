// The loaded graph file in one block, with 1-based positions (position 0 is
// never a valid byte). bytes[1..file length] are the file; ten spare bytes
// follow, set to spaces (delimiters) by the loader. All positions are
// unsigned 16-bit.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tl {

enum class GraphKind : uint8_t { OriginalLips = 0, MarksmithLips = 1, PostScript = 2, None = 3 };

// A position worked in a wide local, stored back into one of the 16-bit
// position fields: clamped to 0 .. 65535, never wrapped.
inline uint16_t storePos(long p) { return static_cast<uint16_t>(std::clamp<long>(p, 0, 0xFFFF)); }

struct GraphBuffer {
  std::vector<uint8_t> bytes;  // index 0 unused; size bufferSize + 1 when loaded
  uint16_t bufferSize = 0;     // file length + 10; 0 = no graph loaded
  uint16_t dataLength = 0;
  uint16_t scanPos = 1;
  uint16_t tokenStart = 0;
  bool endOfData = false;
  uint16_t bodyStart = 1;
  uint16_t graphStart = 0, graphEnd = 0;
  uint16_t labelsStart = 0, labelsEnd = 0;
  uint16_t prologEnd = 0;
  uint16_t fontsStart = 0, fontsEnd = 0;
  GraphKind kind = GraphKind::OriginalLips;

  // Byte at position p, or 0 outside the block (1..bufferSize): scans can
  // never read outside it.
  uint8_t at(long p) const {
    return (p >= 1 && p <= bufferSize && static_cast<size_t>(p) < bytes.size()) ? bytes[static_cast<size_t>(p)] : 0;
  }
  // Last valid position of the block (0 when none).
  uint16_t lastPos() const { return bufferSize; }

  // Takes a file's bytes (at most 65,500) as the loaded data: positions 1 to
  // the length, then ten spaces; dataLength is the length and scanPos 1.
  void assign(std::string_view file) {
    const size_t length = file.size() > 65500 ? 65500 : file.size();
    bufferSize = static_cast<uint16_t>(length + 10);
    bytes.assign(static_cast<size_t>(bufferSize) + 1, ' ');
    bytes[0] = 0;
    // One block copy: a byte loop reloads the vector's start at every byte.
    if (length > 0) std::memcpy(bytes.data() + 1, file.data(), length);
    dataLength = static_cast<uint16_t>(length);
    scanPos = 1;
    endOfData = false;
  }

  void release() {
    bytes.clear();
    bytes.shrink_to_fit();
    bufferSize = 0;
  }
};

}  // namespace tl
