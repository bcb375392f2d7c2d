// One text label. x and y are unzoomed screen pixels (see ScreenMap.h) of the
// text's reference point (lower left of a horizontal text; a vertical text
// reads upward from it).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

constexpr size_t kMaxText = 80;

// The label fonts by style: PostScript names, and the short names the
// attribute menu shows.
inline constexpr std::array<std::string_view, 6> psFontNames = {
    "Times-Roman", "Times-Bold", "Helvetica", "Helvetica-Bold", "Symbol", "OrvelLogo"};
inline constexpr std::array<std::string_view, 6> shortFontNames = {
    "Times", "TimesBold", "Helv", "HelvBold", "Symbol", "OrvelLogo"};

struct Label {
  Label* next = nullptr;
  std::string text;          // at most 80 characters
  int16_t textFont = 3;
  int16_t direction = 0;     // 0 horizontal, 1 vertical
  int16_t charSize = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int16_t pointSize = 20;
  int16_t fontSlot = 0;
  uint8_t fontStyle = 3;     // 0..5, index into psFontNames; 5 is the logo font
  std::string fontDef;       // at most 80 characters
  uint8_t background = 0;    // 1 opaque, 0 transparent

  // Copies every field but the link.
  void assignKeepLink(const Label& other) {
    Label* keep = next;
    *this = other;
    next = keep;
  }
};

}  // namespace tl
