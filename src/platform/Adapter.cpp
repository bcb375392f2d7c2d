// Adapter names of the command line and the pixel size of each adapter's best
// graphics mode.
#include "platform/Adapter.h"

namespace tl {

namespace {

// Pairs a lowercase command-line name with the adapter it selects.
struct AdapterName {
  std::string_view name;
  Adapter adapter;
};

constexpr AdapterName kAdapterNames[] = {
    {"cga", Adapter::Cga},         {"mcga", Adapter::Mcga},       {"ega", Adapter::Ega},
    {"ega64", Adapter::Ega64},     {"egamono", Adapter::EgaMono}, {"ibm8514", Adapter::Ibm8514},
    {"herc", Adapter::HercMono},   {"att400", Adapter::Att400},   {"vga", Adapter::Vga},
    {"pc3270", Adapter::Pc3270},   {"none", Adapter::None},
};

}  // namespace

// Compares exactly and case-sensitively, so "VGA" or "vga " gives nothing. The names are distinct,
// so the order of kAdapterNames does not change the result.
std::optional<Adapter> adapterFromName(std::string_view name) {
  for (const AdapterName& a : kAdapterNames)
    if (a.name == name) return a.adapter;
  return std::nullopt;
}

// None, Ibm8514 and Pc3270 break out to the 0x0 return, as does any value outside the enumerators.
ModeSize modeSize(Adapter a) {
  switch (a) {
    case Adapter::Cga:
      return {640, 200};
    case Adapter::Mcga:
    case Adapter::Vga:
      return {640, 480};
    case Adapter::Ega:
    case Adapter::Ega64:
    case Adapter::EgaMono:
      return {640, 350};
    case Adapter::HercMono:
      return {720, 348};
    case Adapter::Att400:
      return {640, 400};
    case Adapter::None:
    case Adapter::Ibm8514:
    case Adapter::Pc3270:
      break;
  }
  return {0, 0};
}

// Several adapters share a number (Mcga and Att400 both give 5), so this number alone does not
// tell which adapter it came from.
int bestMode(Adapter a) {
  switch (a) {
    case Adapter::Cga:
      return 4;
    case Adapter::Mcga:
      return 5;
    case Adapter::Ega:
    case Adapter::Ega64:
      return 1;
    case Adapter::EgaMono:
      return 3;
    case Adapter::HercMono:
      return 0;
    case Adapter::Att400:
      return 5;
    case Adapter::Vga:
      return 2;
    case Adapter::None:
    case Adapter::Ibm8514:
    case Adapter::Pc3270:
      break;
  }
  // Reached by the three adapters with no mode here and by any value outside the enumerators.
  return -1;
}

}  // namespace tl
