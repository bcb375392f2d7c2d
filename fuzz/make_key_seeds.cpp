// Writes the seed inputs of fuzz_keys into a folder: byte 0 picks the
// fixture, byte 1 the adapter, then one byte per key, its index in the key
// table (KeyTable.h); a key written "+Name" arrives at once, as when held.
// Usage: make_key_seeds FOLDER
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "KeyTable.h"

namespace {

struct Seed {
  const char* name;
  uint8_t fixture;
  uint8_t adapter;
  const char* keys;  // key names, separated by spaces
};

constexpr Seed kSeeds[] = {
    // add a label, restyle, move with held keys, turn it, save under a new
    // name, open the saved file again and quit
    {"label-save-reopen", 0, 0,
     "F1 a b ( 1 ) Enter F2 s 2 8 Enter Esc +Up +Up +Up +Right +Right F6 F5 Esc F10 Enter Backspace "
     "a b . p s Enter a b . p s Enter F10 q"},
    // copyblock autosize, layout, zoom, VG format, autosave over the input
    {"copyblock-layout-autosave", 1, 0,
     "F7 F7 F1 F3 Esc Esc F8 Left Right p Esc F6 F1 Enter F2 F10 Esc F1 x Enter F10 x"},
    // delete, undelete, select, edit, save over the same name with the
    // replace question
    {"edit-replace", 2, 0,
     "F3 y F9 Home End Ctrl-Home Ctrl-End F4 Backspace Backspace T M % Enter F10 Enter Enter y Enter F10 q"},
    // a device name, an escaped save, quit without saving
    {"device-quit", 3, 1,
     "F1 \\ ( a Enter F10 Enter Space Esc F10 Enter Backspace P R N Enter Enter F10 q n"},
    {"cga-moves", 4, 2,
     "F1 5 Enter "
     "+Down +Down +Down +Down +Down +Down +Down +Down +Down +Down "
     "+Down +Down +Down +Down +Down +Down +Down +Down +Down +Down "
     "+Left +Left +Left +Left +Left +Left +Left +Left +Left +Left "
     "+Left +Left +Left +Left +Left +Left +Left +Left +Left +Left "
     "Ctrl-Left Ctrl-Right PgUp PgDn F6 F10 Esc Close y"},
    {"herc-readback", 5, 3, "End F2 1 Enter Esc F4 chr200 chr3 Enter F7 F7 F5 Esc F10 x"},
    // no graph named: a name that cannot be opened, then one that can; the
    // saved file is opened again at the next prompt
    {"typed-names", 6, 0, "x Enter c Enter F1 a Enter F10 Enter s Enter s Enter F10 q"},
};

bool keyIndex(std::string_view name, uint8_t& index) {
  for (size_t i = 0; i < tl::fuzz::kFuzzKeys.size(); ++i) {
    if (tl::fuzz::kFuzzKeys[i].name == name) {
      index = static_cast<uint8_t>(i);
      return true;
    }
  }
  return false;
}

bool seedBytes(const Seed& seed, std::vector<uint8_t>& out) {
  out = {seed.fixture, seed.adapter};
  const std::string_view keys = seed.keys;
  size_t at = 0;
  while (at < keys.size()) {
    const size_t end = std::min(keys.find(' ', at), keys.size());
    std::string_view token = keys.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    const bool held = token.size() > 1 && token.front() == '+';
    if (held) token.remove_prefix(1);
    uint8_t index = 0;
    if (!keyIndex(token, index)) {
      std::fprintf(stderr, "make_key_seeds: seed %s: no key '%.*s'\n", seed.name, static_cast<int>(token.size()),
                   token.data());
      return false;
    }
    out.push_back(static_cast<uint8_t>(index | (held ? tl::fuzz::kHeldBits : 0)));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_key_seeds FOLDER\n", stderr);
    return 2;
  }
  for (const Seed& seed : kSeeds) {
    std::vector<uint8_t> bytes;
    if (!seedBytes(seed, bytes)) return 1;
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_key_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
