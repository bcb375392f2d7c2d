#include "platform/InputFile.h"
namespace tl {
ReadStatus readWholeFile(const std::string&, size_t, std::vector<uint8_t>&) { return ReadStatus::CannotOpen; }
}  // namespace tl
