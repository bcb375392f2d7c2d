// Figure files written by the tests themselves: a hand-written EPS with a
// known box and known lines, and the files a figure load must refuse. PDF
// files are made from an EPS by Ghostscript (pdfwrite) when a test needs one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tl::test {

// 300 x 200 points at 10 20: a frame 20 points inside the box, a diagonal
// and a short word, lines 2 points wide. The ink therefore lies from 19 29
// to 301 211 (the word stays inside the frame).
inline constexpr std::string_view kHandEps =
    "%!PS-Adobe-3.0 EPSF-3.0\n"
    "%%BoundingBox: 10 20 310 220\n"
    "%%Title: hand.eps\n"
    "%%Creator: a test\n"
    "%%Pages: 1\n"
    "%%EndComments\n"
    "2 setlinewidth 0 setlinejoin\n"
    "newpath 20 30 moveto 300 30 lineto 300 210 lineto 20 210 lineto closepath stroke\n"
    "newpath 20 30 moveto 300 210 lineto stroke\n"
    "/Helvetica findfont 14 scalefont setfont 40 180 moveto (figure) show\n"
    "showpage\n"
    "%%EOF\n";

// The same drawing without box comments: a one-page PostScript file.
inline constexpr std::string_view kBoxlessPs =
    "%!PS-Adobe-3.0\n"
    "%%Title: plain.ps\n"
    "%%EndComments\n"
    "2 setlinewidth 0 setlinejoin\n"
    "newpath 20 30 moveto 300 30 lineto 300 210 lineto 20 210 lineto closepath stroke\n"
    "showpage\n";

inline constexpr std::string_view kTwoPagePs =
    "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n"
    "newpath 100 100 moveto 200 200 lineto stroke showpage\n"
    "newpath 100 200 moveto 200 100 lineto stroke showpage\n";

// An EPS whose PostScript stops with an error halfway.
inline constexpr std::string_view kBrokenEps =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndComments\n"
    "newpath 10 10 moveto 90 90 lineto stroke\nnoSuchOperatorHere\nshowpage\n";

// A PDF file whose page tree holds no page.
inline constexpr std::string_view kEmptyPdf =
    "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
    "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
    "trailer\n<< /Root 1 0 R /Size 3 >>\n%%EOF\n";

// A DOS EPS file: the binary header, a stand-in preview, the PostScript.
inline std::string dosEps(std::string_view ps) {
  std::string preview(64, '\xAA');
  std::string head(30, '\0');
  auto put = [&head](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) head[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  head[0] = '\xC5';
  head[1] = '\xD0';
  head[2] = '\xD3';
  head[3] = '\xC6';
  put(4, 30 + static_cast<uint32_t>(preview.size()));
  put(8, static_cast<uint32_t>(ps.size()));
  put(20, 30);
  put(24, static_cast<uint32_t>(preview.size()));
  head[28] = head[29] = '\xFF';
  return head + preview + std::string(ps);
}

}  // namespace tl::test
