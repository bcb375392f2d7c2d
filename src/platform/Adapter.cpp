#include "platform/Adapter.h"
namespace tl {
std::optional<Adapter> adapterFromName(std::string_view) { return Adapter::Vga; }
ModeSize modeSize(Adapter) { return {640, 480}; }
}  // namespace tl
