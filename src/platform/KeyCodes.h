// DOS key bytes: the plain keys, and the scan codes that follow the byte 0
// of an extended key. The one table of them: the menus test these names, the
// window's keyboard produces them, and key scripts and the trace name them
// through kNamedScanCodes and kNamedBytes.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace tl {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;  // carriage return
constexpr uint8_t kEscape = 27;
constexpr uint8_t kSpace = 32;

constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63;
constexpr uint8_t kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
constexpr uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119;
constexpr uint8_t kCtrlPgUp = 132;
constexpr uint8_t kShiftTab = 15;
// F1 to F10 with Shift, Ctrl or Alt: ten codes from these on.
constexpr uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;

// The private extended key (0, 255) that the window delivers when the user
// closes it; the command loop treats it as F10 then Q.
constexpr uint8_t kCloseScanCode = 255;

struct NamedKey {
  std::string_view name;
  uint8_t code;
};

// Extended keys by the names key scripts and the trace give them.
inline constexpr std::array<NamedKey, 25> kNamedScanCodes{{
    {"F1", kF1},
    {"F2", kF2},
    {"F3", kF3},
    {"F4", kF4},
    {"F5", kF5},
    {"F6", kF6},
    {"F7", kF7},
    {"F8", kF8},
    {"F9", kF9},
    {"F10", kF10},
    {"Home", kHome},
    {"Up", kUp},
    {"PgUp", kPgUp},
    {"Left", kLeft},
    {"Right", kRight},
    {"End", kEnd},
    {"Down", kDown},
    {"PgDn", kPgDn},
    {"Ins", kIns},
    {"Del", kDel},
    {"Ctrl-Left", kCtrlLeft},
    {"Ctrl-Right", kCtrlRight},
    {"Ctrl-End", kCtrlEnd},
    {"Ctrl-Home", kCtrlHome},
    // The window's close button; lets scripts test closing the window.
    {"Close", kCloseScanCode},
}};

// Plain keys with names of their own.
inline constexpr std::array<NamedKey, 5> kNamedBytes{{
    {"Enter", kEnter},
    {"Esc", kEscape},
    {"Backspace", kBackspace},
    {"Tab", kTab},
    {"Space", kSpace},
}};

}  // namespace tl
