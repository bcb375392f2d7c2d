// Reading a graph file whole: open, length, one block read, close.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

enum class ReadStatus { Ok, CannotOpen, TooBig, IoError };

// Reads the file into out (exactly its bytes) unless it is longer than
// maxLength. CannotOpen when it cannot be opened (or is a directory),
// TooBig when longer than maxLength (nothing read), IoError when the length,
// the read or the close failed.
ReadStatus readWholeFile(const std::string& name, size_t maxLength, std::vector<uint8_t>& out);
// Why a name cannot be read as a graph, in the words the open prompt shows:
// "no such file", "is a folder", "permission denied", "not a regular file"
// (a device or a socket; a pipe is read), or the system's own text.
std::string openFailureReason(const std::string& name);

}  // namespace tl
