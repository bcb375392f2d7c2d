#include "platform/KeyScript.h"
namespace tl {
std::optional<KeyScript> parseKeyScript(std::string_view, std::string&) { return KeyScript{}; }
std::string keyName(const std::vector<uint8_t>&) { return {}; }
std::optional<uint8_t> scanCodeForName(std::string_view) { return std::nullopt; }
std::optional<std::string_view> nameForScanCode(uint8_t) { return std::nullopt; }
}  // namespace tl
