// Display adapters as the graphics kernel's detection reports them, and the
// size of each adapter's best graphics mode.
#pragma once
#include <optional>
#include <string_view>

namespace tl {

enum class Adapter : int {
  None = 0,
  Cga = 1,
  Mcga = 2,
  Ega = 3,
  Ega64 = 4,
  EgaMono = 5,
  Ibm8514 = 6,
  HercMono = 7,
  Att400 = 8,
  Vga = 9,
  Pc3270 = 10,
};

// Adapter named on the command line ("cga", "vga", "herc", ...), or nothing.
std::optional<Adapter> adapterFromName(std::string_view name);

// Pixel size of the adapter's best mode (CGA 640x200, MCGA/VGA 640x480,
// EGA family 640x350, Hercules 720x348, AT&T 640x400); 0x0 for refused ones.
struct ModeSize {
  int width;
  int height;
};
ModeSize modeSize(Adapter a);

// Number of the adapter's best graphics mode, as detection reports it
// (VGA 2, CGA 4, MCGA 5, EGA and EGA64 1, EGAMono 3, Hercules 0, AT&T 5);
// -1 for refused adapters.
int bestMode(Adapter a);

}  // namespace tl
