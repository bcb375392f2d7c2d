// The graph block: the one fill, the two changes the readers make to the
// data's end, and the check that each leaves the spare delimiters in place.
#include "document/GraphBuffer.h"

#include <cassert>
#include <cstring>

namespace tl {

namespace {

// Bytes the LIPS end repair may write behind the file's own end.
constexpr long kRepairReach = 2;

}  // namespace

void GraphBuffer::fill(std::string_view file) {
  const size_t length = std::min(file.size(), kMaxData);
  bufferSize_ = static_cast<GraphPos>(length + kSpareBytes);
  bytes_.assign(static_cast<size_t>(bufferSize_) + 1, ' ');
  bytes_[0] = 0;
  // One block copy: a byte loop reloads the vector's start at every byte.
  if (length > 0) std::memcpy(bytes_.data() + 1, file.data(), length);
  dataLength_ = static_cast<GraphPos>(length);
  fileLength_ = dataLength_;
  sections_ = GraphSections{};
  scanPos = 1;
  tokenStart = 0;
  endOfData = false;
  ++revision_;
  check();
}

void GraphBuffer::release() {
  clear();
  bytes_.shrink_to_fit();
}

void GraphBuffer::clear() {
  bytes_.clear();
  bufferSize_ = 0;
  dataLength_ = 0;
  fileLength_ = 0;
  sections_ = GraphSections{};
  scanPos = 1;
  tokenStart = 0;
  endOfData = false;
  ++revision_;
}

void GraphBuffer::cutData(long length) {
  dataLength_ = static_cast<GraphPos>(std::clamp<long>(length, 0, dataLength_));
  ++revision_;
  check();
}

void GraphBuffer::endLipsDataAfter(long t) {
  // Only a position inside the file's own data: the stores then stay within
  // the repair's reach of the spare bytes.
  if (t < 1 || t >= fileLength_ || t >= dataLength_) return;
  const size_t at = static_cast<size_t>(t);
  bytes_[at + 1] = ',';
  bytes_[at + 2] = 'E';
  bytes_[at + 3] = ';';
  dataLength_ = static_cast<GraphPos>(t + 3);
  ++revision_;
  check();
}

void GraphBuffer::setSections(const GraphSections& s) {
  auto clampPos = [this](GraphPos p) { return std::min(p, bufferSize_); };
  sections_.bodyStart = clampPos(s.bodyStart);
  sections_.graphStart = clampPos(s.graphStart);
  sections_.graphEnd = clampPos(s.graphEnd);
  sections_.labelsStart = clampPos(s.labelsStart);
  sections_.labelsEnd = clampPos(s.labelsEnd);
  sections_.prologEnd = clampPos(s.prologEnd);
  sections_.fontsStart = clampPos(s.fontsStart);
  sections_.fontsEnd = clampPos(s.fontsEnd);
}

void GraphBuffer::setBodyStart(long p) {
  GraphSections s = sections_;
  s.bodyStart = storePos(p);
  setSections(s);
}

bool GraphBuffer::holdsInvariant() const {
  if (bufferSize_ == 0) return bytes_.empty() && dataLength_ == 0;
  if (bytes_.size() != static_cast<size_t>(bufferSize_) + 1 || bytes_[0] != 0) return false;
  if (static_cast<long>(fileLength_) + kSpareBytes != bufferSize_) return false;
  if (dataLength_ > fileLength_ + kRepairReach) return false;
  // Behind the repair's reach every spare byte is still a space.
  for (long p = fileLength_ + kRepairReach + 1; p <= bufferSize_; ++p)
    if (bytes_[static_cast<size_t>(p)] != ' ') return false;
  return true;
}

void GraphBuffer::check() const { assert(holdsInvariant()); }

}  // namespace tl
