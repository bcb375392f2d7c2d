// The 64 keys of fuzz_keys, one input byte each (its low six bits): every
// extended key the program knows, the control keys, the answers of its
// questions and characters for texts, numbers and names. The seed maker
// spells its seeds with the same names.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/KeyCodes.h"

namespace tl::fuzz {

struct FuzzKey {
  std::string_view name;  // as a seed spells it
  uint8_t first;
  uint8_t second;  // the scan code when first is 0
};

inline constexpr std::array<FuzzKey, 64> kFuzzKeys{{
    {"F1", 0, kF1},
    {"F2", 0, kF2},
    {"F3", 0, kF3},
    {"F4", 0, kF4},
    {"F5", 0, kF5},
    {"F6", 0, kF6},
    {"F7", 0, kF7},
    {"F8", 0, kF8},
    {"F9", 0, kF9},
    {"F10", 0, kF10},
    {"Home", 0, kHome},
    {"End", 0, kEnd},
    {"PgUp", 0, kPgUp},
    {"PgDn", 0, kPgDn},
    {"Up", 0, kUp},
    {"Down", 0, kDown},
    {"Left", 0, kLeft},
    {"Right", 0, kRight},
    {"Ins", 0, kIns},
    {"Del", 0, kDel},
    {"Ctrl-Left", 0, kCtrlLeft},
    {"Ctrl-Right", 0, kCtrlRight},
    {"Ctrl-Home", 0, kCtrlHome},
    {"Ctrl-End", 0, kCtrlEnd},
    {"Close", 0, kCloseScanCode},
    {"Enter", kEnter, 0},
    {"Enter2", kEnter, 0},
    {"Esc", kEscape, 0},
    {"Backspace", kBackspace, 0},
    {"Tab", kTab, 0},
    {"Space", kSpace, 0},
    {"y", 'y', 0},
    {"n", 'n', 0},
    {"q", 'q', 0},
    {"x", 'x', 0},
    {"Y", 'Y', 0},
    {"s", 's', 0},
    {"l", 'l', 0},
    {"p", 'p', 0},
    {"c", 'c', 0},
    {"a", 'a', 0},
    {"b", 'b', 0},
    {".", '.', 0},
    {"0", '0', 0},
    {"1", '1', 0},
    {"2", '2', 0},
    {"5", '5', 0},
    {"8", '8', 0},
    {"9", '9', 0},
    {"-", '-', 0},
    {"(", '(', 0},
    {")", ')', 0},
    {"\\", '\\', 0},
    {"%", '%', 0},
    {"P", 'P', 0},
    {"R", 'R', 0},
    {"N", 'N', 0},
    {"O", 'O', 0},
    {"M", 'M', 0},
    {"L", 'L', 0},
    {"T", 'T', 0},
    {"chr200", 200, 0},
    {"chr3", 3, 0},
    {"\"", '"', 0},
}};

// The top two bits of a key's byte: when it arrives after the key before it
// was read (200 ms, at once as when held down, 50 ms, 1 s).
inline constexpr std::array<int, 4> kFuzzGaps{200, 0, 50, 1000};
constexpr uint8_t kHeldBits = 0x40;

}  // namespace tl::fuzz
