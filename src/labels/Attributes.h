// Label attributes: the font tables and the attribute menu (F2).
#pragma once
#include <array>
#include <string_view>

namespace tl {

struct Session;

inline constexpr std::array<std::string_view, 6> psFontNames = {
    "Times-Roman", "Times-Bold", "Helvetica", "Helvetica-Bold", "Symbol", "OrvelLogo"};
inline constexpr std::array<std::string_view, 6> shortFontNames = {
    "Times", "TimesBold", "Helv", "HelvBold", "Symbol", "OrvelLogo"};

void attributeMenu(Session& s);

}  // namespace tl
